// One screen of the interface toolkit drawn by the SDL backend in a real X11 window (a private Xvfb
// server, software renderer): a Persian paragraph wrapped right to left, a Chinese label, an
// outlined English title whose letters ride the popup header's wave, a scroll list of 50 rows caught
// while it slides after a drag, and buttons in their normal, pressed and disabled looks. The frame
// is kept as build/<tree>/widget_screen.png (a copy is shown in the README) and checked by probes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/XvfbServer.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/events/EventSystem.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/ui/Text.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/time/Timing.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/LabelHeaderText.h"
#include "presentation/popups/PopupHeader.h"

namespace kor {
namespace {

// Builds a canvas in code, drives it with stepped frames and reported pointer input, then draws it
// through the backend and compares mean colours of picture regions with expected ones. The order
// matters: the X server and environment come before the backend, the culture and offline server
// before the texts and timing, and the drag directly before the capture so that the list is still
// moving. Layout positions are fractions of the window counted from the bottom, while picture rows
// count from the top, so the probes subtract from Height.
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int RowCount = 50;
// The distance from one row to the next, not the panel's height: panels are 6 units lower, with 3
// free above and below. Fifty rows make a content 2400 units high.
constexpr float RowHeight = 48;

// Throws for an unknown identifier, so callers can use the reference without a null check and a
// misspelt name fails the test.
const Localization::Culture& CultureNamed(std::string_view identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no culture " + std::string(identifier));
}

// Adds a child whose edges follow the two anchors, given as fractions of the parent. The zero size
// delta makes it exactly as large as the anchor span: 0.04 to 0.44 of 1280 is 512 units. Callers
// that need a fixed height give both anchors the same y and set the size delta themselves.
engine::RectTransform& AddRect(engine::GameObject& parent, const char* name, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax) {
    auto& rect = engine::GameObject::Create(name, parent.GetTransform()).AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta({0, 0});
    return rect;
}

engine::Text& AddLabel(engine::GameObject& parent, const char* name, int size, engine::TextAnchor alignment,
                       engine::Color color) {
    auto& label = AddRect(parent, name, {0, 0}, {1, 1}).GetGameObject().AddComponent<engine::Text>();
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    // A label fills its parent, so it must not take pointer hits meant for what lies behind it.
    label.SetRaycastTarget(false);
    return label;
}

// A rounded panel texture for the nine-slice buttons and rows: white inside, a soft grey rim.
std::unique_ptr<engine::Texture2D> PanelTexture() {
    constexpr int Size = 24;
    auto texture = std::make_unique<engine::Texture2D>(Size, Size, "panel");
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The distance is measured from the inner square of pixels 6 to 17, and is 0 inside
            // it, which rounds the corners. At (0, 12) d is 6 and alpha 127, a half-transparent
            // edge; at (0, 0) d is about 8.5 and alpha 0.
            const float dx = std::max({6.0f - static_cast<float>(x), static_cast<float>(x) - 17.0f, 0.0f});
            const float dy = std::max({6.0f - static_cast<float>(y), static_cast<float>(y) - 17.0f, 0.0f});
            const float d = std::sqrt(dx * dx + dy * dy);
            const auto alpha = static_cast<std::uint8_t>(std::clamp((6.5f - d) * 255.0f, 0.0f, 255.0f));
            // On a straight side this greys the two outermost pixels, where d is 6 and 5.
            const std::uint8_t shade = d > 4.0f ? 200 : 255;
            texture->SetPixel(x, y, {shade, shade, shade, alpha});
        }
    }
    texture->Apply();
    return texture;
}

// Averages the pixels from x0, y0 up to but not including x1, y1, rounding down. The rectangle
// must hold at least one pixel, because the sums are divided by the count, and must lie within the
// frame.
engine::Color32 Mean(const engine::PixelImage& frame, int x0, int y0, int x1, int y1) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const engine::Color32 c = frame.At(x, y);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255};
}

TEST(WidgetScreenTest, TextsAWavingTitleAScrollingListAndButtonStatesInAWindow) {
    // Declared first so that it is destroyed last, after the backend that draws on its display.
    engine::testing::XvfbServer xvfb;
    if (!xvfb.Start(Width, Height)) GTEST_SKIP() << "no X server for a window test: " << xvfb.Error();
    // SDL reads these variables when it starts, so they are set before Initialize. Unsetting the
    // video driver keeps an inherited choice from overriding the window, and the dummy audio
    // driver needs no sound device.
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::testing::Harness harness;
    engine::Sdl2Backend backend(true);
    engine::BackendOptions options;
    options.width = Width;
    options.height = Height;
    options.title = "widget screen";
    ASSERT_TRUE(backend.Initialize(options));
    EXPECT_STREQ(backend.VideoDriver(), "x11");
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    testing::OfflineGameServer offline;  // before the timing, whose clock asks the server
    StorageDictionary storage;
    Timing timing(storage);

    const auto panelTexture = PanelTexture();
    auto panel = engine::Sprite::Create(panelTexture.get());
    // The rounded corners take up 6 pixels, so a border of 8 keeps them unstretched and leaves the
    // middle 8 of 24 to stretch.
    panel->SetBorder({8, 8, 8, 8});

    engine::GameObject& events = engine::GameObject::Create("Events");
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::StandaloneInputModule>();
    engine::GameObject& root = engine::GameObject::Create("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::GraphicRaycaster>();
    // The colour is written as bytes over 255 because the probe above the list expects 64 red and
    // 190 blue again.
    const engine::Color sea{64 / 255.0f, 140 / 255.0f, 190 / 255.0f, 1};
    auto& background = AddRect(root, "Background", {0, 0}, {1, 1}).GetGameObject().AddComponent<engine::Image>();
    background.SetColor(sea);
    background.SetRaycastTarget(false);

    // The title, outlined, its letters on the popup header's wave.
    auto& titleRect = AddRect(root, "Title", {0.05f, 0.84f}, {0.95f, 0.97f});
    engine::Text& title = AddLabel(titleRect.GetGameObject(), "Label", 56, engine::TextAnchor::MiddleCenter, {1, 1, 1, 1});
    title.SetText("Island Harbour");
    auto& outline = title.GetGameObject().AddComponent<engine::Outline>();
    outline.SetEffectColor({0.08f, 0.12f, 0.3f, 1});
    outline.SetEffectDistance({2, 2});
    auto& header = titleRect.GetGameObject().AddComponent<PopupHeader>();
    header.AddText(std::make_unique<LabelHeaderText>(title));
    header.SetCurveScale(18);
    // The picture is taken 15 frames after Play, so a run must last longer than that for the
    // letters to be caught in motion.
    header.SetAnimationDuration(1.2f);
    header.SetLoopDelay(0.6f);
    header.Initialize(timing);

    // The Persian paragraph (translated, flushed right in Farsi) and the Chinese label.
    auto& paragraphRect = AddRect(root, "Paragraph", {0.52f, 0.36f}, {0.96f, 0.8f});
    // The Text goes on first, since LocalizedText on the same object writes to it.
    paragraphRect.GetGameObject().AddComponent<engine::Text>().SetFontSize(28);
    paragraphRect.GetGameObject().AddComponent<LocalizedText>().SetLocalizedString(
        Localization::Concat({Localization::Key("notification.crashed"), Localization::LiteralWhiteSpace(),
                              Localization::Key("confirm_exit.body")}));
    auto& chineseRect = AddRect(root, "Chinese", {0.52f, 0.24f}, {0.96f, 0.34f});
    engine::Text& chinese =
        AddLabel(chineseRect.GetGameObject(), "Label", 36, engine::TextAnchor::MiddleRight, {1, 0.9f, 0.5f, 1});
    chinese.SetText("\u4F60\u597D\uFF0C\u5C9B\u4E3B\uFF01\u6B22\u8FCE\u6765\u5230\u6E2F\u53E3");

    // The list: 50 numbered rows in a masked view.
    auto& viewRect = AddRect(root, "List", {0.04f, 0.06f}, {0.44f, 0.8f});
    auto& viewBack = viewRect.GetGameObject().AddComponent<engine::Image>();
    viewBack.SetColor({0.05f, 0.2f, 0.3f, 0.6f});
    viewRect.GetGameObject().AddComponent<engine::RectMask>();
    auto& scroll = viewRect.GetGameObject().AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    auto& content = AddRect(viewRect.GetGameObject(), "Content", {0, 1}, {1, 1});
    // With anchors and pivot at the top edge, an anchored y of 0 shows the first row, and y grows
    // as the list is dragged up.
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, RowCount * RowHeight});
    scroll.SetContent(&content);
    for (int i = 0; i < RowCount; ++i) {
        auto& row = AddRect(content.GetGameObject(), "Row", {0, 1}, {1, 1});
        row.SetPivot({0.5f, 1});
        // The width is relative to the content, so -16 leaves 8 units free on each side.
        row.SetSizeDelta({-16, RowHeight - 6});
        // Rows hang down from the top: row 0 starts at -3 and row 49 at -2355, ending at -2397,
        // just inside the 2400 units of content.
        row.SetAnchoredPosition({0, -(static_cast<float>(i) * RowHeight + 3)});
        auto& rowImage = row.GetGameObject().AddComponent<engine::Image>();
        rowImage.SetSprite(panel.get());
        rowImage.SetType(engine::ImageType::Sliced);
        rowImage.SetColor(i % 2 == 0 ? engine::Color{0.95f, 0.92f, 0.8f, 1} : engine::Color{0.85f, 0.9f, 0.95f, 1});
        engine::Text& number = AddLabel(row.GetGameObject(), "Number", 26, engine::TextAnchor::MiddleCenter,
                                        {0.15f, 0.15f, 0.2f, 1});
        number.SetText(std::to_string(i + 1));
    }

    // Three buttons, nine-sliced from the game's button pictures (drawn at twice the layout size),
    // each state its own picture: normal, pressed (a press held on it), disabled.
    const char* states[] = {"normal", "pressed", "disabled"};
    // These vectors own the pictures. Sprites and buttons hold plain pointers to them, which stay
    // valid while the vectors grow because the objects themselves don't move.
    std::vector<std::unique_ptr<engine::Texture2D>> buttonTextures;
    std::vector<std::unique_ptr<engine::Sprite>> buttonSprites;
    for (const char* state : states) {
        buttonTextures.push_back(engine::Texture2D::Load(std::string("sprites/ui/button_green_") + state));
        ASSERT_NE(buttonTextures.back(), nullptr);
        buttonSprites.push_back(engine::Sprite::Create(buttonTextures.back().get(), {0.5f, 0.5f}, 200));
        buttonSprites.back()->SetBorder({48, 56, 48, 40});
    }
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        // Left edges fall at 0.52, 0.67 and 0.82, with a gap of 0.02 between buttons. The colour
        // probe below repeats this formula, so change both together.
        const float x0 = 0.52f + 0.15f * static_cast<float>(i);
        auto& rect = AddRect(root, "Button", {x0, 0.06f}, {x0 + 0.13f, 0.18f});
        auto& image = rect.GetGameObject().AddComponent<engine::Image>();
        image.SetSprite(buttonSprites[0].get());
        image.SetType(engine::ImageType::Sliced);
        auto& button = rect.GetGameObject().AddComponent<engine::Button>();
        button.SetTransition(engine::SelectableTransition::SpriteSwap);
        button.SetSpriteState({buttonSprites[0].get(), buttonSprites[1].get(), buttonSprites[2].get()});
        buttons.push_back(&button);
    }
    buttons[2]->SetInteractable(false);

    // One frame runs before the title is played and the button pressed, so that the new components
    // are set up.
    harness.Step();
    header.Play();
    engine::PointerEventData press(events.GetComponent<engine::EventSystem>());
    press.Button = engine::PointerButton::Left;
    // The press goes straight to the handler, leaving the reported mouse free for the drag. No
    // release is ever sent, so the button still looks pressed in the picture.
    engine::ExecuteEvents::Execute(&buttons[1]->GetGameObject(), press, &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_EQ(buttons[1]->CurrentSelectionState(), engine::SelectionState::Pressed);

    // Drag the list up by 600 units in ten frames, let go and catch it two frames later, sliding.
    const engine::Vector2 from{280, 300};
    engine::PointerInput::ReportMouseButton(0, true, from);
    harness.Step();
    for (int i = 1; i <= 10; ++i) {
        engine::PointerInput::ReportMouseMove({from.x, from.y + 60.0f * static_cast<float>(i)});
        harness.Step();
    }
    engine::PointerInput::ReportMouseButton(0, false, {from.x, from.y + 600});
    harness.Step(2);
    EXPECT_GT(scroll.Velocity().y, 100);  // still sliding
    const float scrolled = content.AnchoredPosition().y;
    EXPECT_GT(scrolled, 500);
    // The furthest scroll position is 2400 less the view's height of about 533, so roughly 1867.
    // Staying below it means the list is sliding freely and has not run into its end.
    EXPECT_LT(scrolled, RowCount * RowHeight - viewRect.GetRect().height);

    const std::filesystem::path shot = std::filesystem::path(KOR5_BINARY_DIR) / "widget_screen.png";
    // Removes the picture of an earlier run, which could otherwise be loaded in place of a failed
    // capture.
    std::filesystem::remove(shot);
    harness.Advance(1.0 / 60);
    // These frames go through the backend so that they are drawn in the window, with the clock
    // advanced by hand. The capture is requested between the two, and the file is read after the
    // second.
    engine::Engine::RunFrame(&backend);
    engine::ScreenCapture::CaptureScreenshot(shot);
    harness.Advance(1.0 / 60);
    engine::Engine::RunFrame(&backend);
    const auto frame = engine::ImageCodec::Load(shot);
    ASSERT_TRUE(frame.has_value()) << shot;
    SCOPED_TRACE("screenshot " + shot.string());

    // The wave: the title's letters are moved by different amounts.
    const auto& offsets = title.CharacterOffsets();
    // With no offsets minmax_element would return the end iterator, which is dereferenced below.
    ASSERT_FALSE(offsets.empty());
    const auto [low, high] = std::minmax_element(offsets.begin(), offsets.end(),
                                                 [](engine::Vector2 a, engine::Vector2 b) { return a.y < b.y; });
    EXPECT_GT(high->y - low->y, 1.0f);
    // The buttons show their states' pictures: pressed is darker than normal, disabled is grey.
    EXPECT_EQ(buttons[0]->GetComponent<engine::Image>()->GetSprite(), buttonSprites[0].get());
    EXPECT_EQ(buttons[1]->GetComponent<engine::Image>()->GetSprite(), buttonSprites[1].get());
    EXPECT_EQ(buttons[2]->GetComponent<engine::Image>()->GetSprite(), buttonSprites[2].get());
    auto buttonColour = [&](int i) {
        const float x0 = (0.52f + 0.15f * static_cast<float>(i)) * Width;
        // For the first button this covers x 705 to 785 and rows 612 to 648, well within its face
        // and away from the borders.
        return Mean(*frame, static_cast<int>(x0) + 40, Height - static_cast<int>(0.15f * Height),
                    static_cast<int>(x0) + 120, Height - static_cast<int>(0.10f * Height));
    };
    const engine::Color32 normal = buttonColour(0), pressed = buttonColour(1), disabled = buttonColour(2);
    EXPECT_GT(normal.g, normal.r + 40);  // green
    // The colour bytes widen to int in these sums, so adding a margin can't wrap round at 255.
    EXPECT_LT(pressed.g + 10, normal.g);
    EXPECT_LT(std::abs(disabled.g - disabled.r), 40);  // grey
    // The list is clipped to its view: just above the view the sea shows, though rows lie there.
    const int viewTop = Height - static_cast<int>(0.8f * Height);
    // viewTop is 144, so this strip is rows 132 to 140, between the title's lower edge at about
    // row 115 and the list.
    const engine::Color32 above = Mean(*frame, 100, viewTop - 12, 400, viewTop - 4);
    EXPECT_NEAR(above.b, 190, 12);
    EXPECT_NEAR(above.r, 64, 12);
    // Inside the view: rows (light panels) are drawn.
    const engine::Color32 inside = Mean(*frame, 100, viewTop + 20, 400, viewTop + 300);
    EXPECT_GT(inside.r, 120);
    // Closes the window while the X server is still running.
    backend.Shutdown();
}

}  // namespace
}  // namespace kor
