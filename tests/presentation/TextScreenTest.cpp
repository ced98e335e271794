// One screen of the game's texts drawn by the SDL backend (software renderer, offscreen driver): a
// Persian paragraph wrapped right to left, a Chinese label and an outlined English title with a wave
// running through its letters. The frame is kept as build/<tree>/text_screen.png and checked by
// probes: where each text has ink, the Persian lines flush right, the outline's colour around the
// title's white letters and the waving letters moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/styles/TextStyleAssetCollection.h"
#include "presentation/widgets/styles/TextStyleView.h"

namespace kor {
namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

// A pixel rectangle of the frame (x, y from the top-left corner).
struct Box {
    int x0, y0, x1, y1;
};

bool IsInk(engine::Color32 c, engine::Color32 background) {
    return std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 120;
}

// Columns of the box with ink, first and last (-1 when none).
std::pair<int, int> InkColumns(const engine::PixelImage& frame, Box box, engine::Color32 background) {
    int first = -1;
    int last = -1;
    for (int x = box.x0; x < box.x1; ++x) {
        for (int y = box.y0; y < box.y1; ++y) {
            if (!IsInk(frame.At(x, y), background)) continue;
            if (first < 0) first = x;
            last = x;
            break;
        }
    }
    return {first, last};
}

engine::RectTransform& AddRect(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax) {
    auto& rect = engine::GameObject::Create(name, parent.GetTransform()).AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    return rect;
}

TEST(TextScreenTest, PersianChineseAndAnOutlinedWavingTitleOnOneScreen) {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend;
    engine::BackendOptions options;
    options.headless = true;
    options.width = Width;
    options.height = Height;
    ASSERT_TRUE(backend.Initialize(options));
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    TextStyleAssetCollection::AddTo(engine::GameObject::Create("Styles"));

    engine::GameObject& root = engine::GameObject::Create("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    // A sea blue, light enough for the title's dark outline to show.
    const engine::Color32 background{64, 140, 190, 255};
    AddRect(root, "Background", {0, 0}, {1, 1}).GetGameObject().AddComponent<engine::Image>().SetColor(
        {64 / 255.0f, 140 / 255.0f, 190 / 255.0f, 1});

    // The title: the header style (white, outlined), its letters on a sine wave.
    auto& titleRect = AddRect(root, "Title", {0.05f, 0.8f}, {0.95f, 0.95f});
    auto& title = titleRect.GetGameObject().AddComponent<engine::Text>();
    title.SetAlignment(engine::TextAnchor::MiddleCenter);
    title.SetText("Island Harbour");
    titleRect.GetGameObject().AddComponent<TextStyleView>(TextStyleType::Header);
    std::vector<engine::Vector2> wave;
    for (std::size_t i = 0; i < title.CharacterCount(); ++i)
        wave.push_back({0, 8.0f * std::sin(static_cast<float>(i) * 0.8f)});
    title.SetCharacterOffsets(wave);

    // The Persian paragraph: a translated text, left-aligned as set up, mirrored to the right in Farsi.
    auto& paragraphRect = AddRect(root, "Paragraph", {0.5f, 0.3f}, {0.95f, 0.75f});
    auto& paragraph = paragraphRect.GetGameObject().AddComponent<engine::Text>();
    paragraph.SetFontSize(30);
    paragraph.SetAlignment(engine::TextAnchor::UpperLeft);
    paragraphRect.GetGameObject().AddComponent<LocalizedText>().SetLocalizedString(
        Localization::Concat({Localization::Key("notification.crashed"), Localization::LiteralWhiteSpace(),
                              Localization::Key("confirm_exit.body")}));

    // The Chinese label.
    auto& chineseRect = AddRect(root, "Chinese", {0.05f, 0.3f}, {0.45f, 0.45f});
    auto& chinese = chineseRect.GetGameObject().AddComponent<engine::Text>();
    chinese.SetFontSize(40);
    chinese.SetAlignment(engine::TextAnchor::MiddleCenter);
    chinese.SetColor({1, 0.9f, 0.5f, 1});
    chinese.SetText("\u4F60\u597D\uFF0C\u5C9B\u4E3B\uFF01\u6B22\u8FCE\u6765\u5230\u6E2F\u53E3");

    for (int i = 0; i < 2; ++i) {
        harness.Advance(1.0 / 60);
        engine::Engine::RunFrame(&backend);
    }
    const auto frame = backend.ReadFrame();
    ASSERT_TRUE(frame.has_value());
    const std::filesystem::path shot = std::filesystem::path(KOR5_BINARY_DIR) / "text_screen.png";
    ASSERT_TRUE(engine::ImageCodec::SavePng(*frame, shot));
    SCOPED_TRACE("screenshot " + shot.string());

    // The paragraph wraps into several right-to-left lines, all flush with the right edge.
    const engine::TextLayout* layout = paragraph.Layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_GE(layout->Lines.size(), 3u);
    for (const auto& line : layout->Lines) EXPECT_TRUE(line.RightToLeft);
    EXPECT_EQ(paragraph.Alignment(), engine::TextAnchor::UpperRight);
    const int paragraphLeft = static_cast<int>(0.5f * Width);
    const int paragraphRight = static_cast<int>(0.95f * Width);
    const int paragraphTop = static_cast<int>(0.25f * Height);
    const int lineHeight = static_cast<int>(layout->LineHeight);
    int rightmost = 0;
    for (std::size_t i = 0; i < layout->Lines.size(); ++i) {
        const int top = paragraphTop + static_cast<int>(i) * lineHeight;
        const auto [first, last] =
            InkColumns(*frame, {paragraphLeft, top, paragraphRight, top + lineHeight}, background);
        ASSERT_GE(first, 0) << "line " << i << " has no ink";
        EXPECT_GE(last, paragraphRight - 12) << "line " << i << " ends short of the right edge";
        rightmost = std::max(rightmost, last);
    }
    EXPECT_LE(rightmost, paragraphRight);
    // The last line is shorter than the first and starts further right.
    const int lastTop = paragraphTop + static_cast<int>(layout->Lines.size() - 1) * lineHeight;
    EXPECT_GT(InkColumns(*frame, {paragraphLeft, lastTop, paragraphRight, lastTop + lineHeight}, background).first,
              InkColumns(*frame, {paragraphLeft, paragraphTop, paragraphRight, paragraphTop + lineHeight}, background).first);

    // The Chinese label has ink across the middle of its rectangle, in its colour.
    const int chineseY0 = static_cast<int>(0.55f * Height);
    const int chineseY1 = static_cast<int>(0.7f * Height);
    const auto [chineseFirst, chineseLast] =
        InkColumns(*frame, {static_cast<int>(0.05f * Width), chineseY0, static_cast<int>(0.45f * Width), chineseY1}, background);
    EXPECT_GT(chineseLast - chineseFirst, 300);
    int yellow = 0;
    for (int y = chineseY0; y < chineseY1; ++y)
        for (int x = chineseFirst; x <= chineseLast; ++x) {
            const auto c = frame->At(x, y);
            yellow += c.r > 230 && c.g > 200 && c.b < 160;
        }
    EXPECT_GT(yellow, 500);

    // The title: white letters inside the outline's dark navy, and the wave moved its letters.
    int white = 0;
    int outline = 0;
    const Box titleBox{static_cast<int>(0.05f * Width), static_cast<int>(0.05f * Height), static_cast<int>(0.95f * Width),
                       static_cast<int>(0.2f * Height)};
    for (int y = titleBox.y0; y < titleBox.y1; ++y)
        for (int x = titleBox.x0; x < titleBox.x1; ++x) {
            const auto c = frame->At(x, y);
            white += c.r > 240 && c.g > 240 && c.b > 240;
            outline += c.r < 40 && c.g < 50 && c.b > 50 && c.b < 80 && c.b > c.r;
        }
    EXPECT_GT(white, 400);
    EXPECT_GT(outline, 200);
    // The first letter's ink (offset 0) and the third's (raised by the wave) start at other heights.
    const engine::TextLayout* titleLayout = title.Layout();
    ASSERT_NE(titleLayout, nullptr);
    auto topInk = [&](std::uint32_t cluster) {
        const auto& glyphs = titleLayout->Lines[0].Glyphs;
        const auto glyph = std::find_if(glyphs.begin(), glyphs.end(), [&](const auto& g) { return g.Cluster == cluster; });
        const int x = static_cast<int>(Width / 2 - titleLayout->Width / 2 + glyph->X + glyph->Advance / 2);
        for (int y = titleBox.y0; y < titleBox.y1; ++y)
            if (IsInk(frame->At(x, y), background)) return y;
        return -1;
    };
    // "I" and "l" are both full-height letters: only the wave can put their tops apart.
    EXPECT_GT(std::abs(topInk(0) - topInk(2)), 4);

    backend.Shutdown();
    Localization::ResetForTesting();
}

}  // namespace
}  // namespace kor
