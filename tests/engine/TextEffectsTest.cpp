// Labels drawn with effects and character offsets, shaped only when they change, and the platform
// services the backend provides (clipboard, web addresses, safe area).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlatformServices.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/TextShaper.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

class TextEffectsTest : public ::testing::Test {
protected:
    TextEffectsTest() {
        GameObject& object = GameObject::Create("canvas");
        object.AddComponent<RectTransform>();
        canvas = &object.AddComponent<Canvas>();
    }

    Text& AddLabel(const char* text, Vector2 position = {0, 0}) {
        RectTransform& rect = GameObject::Create("label", canvas->GetGameObject().GetTransform()).AddComponent<RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({400, 40});
        Text& label = rect.GetGameObject().AddComponent<Text>();
        label.SetText(text);
        label.SetFontSize(20);
        return label;
    }

    // Vertices of the quads of one texture, four per quad, in drawing order.
    void Build() { pipeline.Build(list, 1280, 720); }

    engine::testing::Harness harness;
    Canvas* canvas = nullptr;
    RenderPipeline pipeline;
    DrawList list;
};

TEST_F(TextEffectsTest, UnchangedLabelsAreNeverShapedAgain) {
    std::vector<Text*> labels;
    for (int i = 0; i < 50; ++i) labels.push_back(&AddLabel(i % 2 ? "Gold 1,234" : "\u0633\u0644\u0627\u0645 \u062F\u0646\u06CC\u0627"));
    Build();
    const auto afterFirst = TextShaper::ShapeCount();
    Build();
    Build();
    EXPECT_EQ(TextShaper::ShapeCount(), afterFirst);
    EXPECT_EQ(list.Primitives(), 50);
    // Offsets, colours and effects do not shape either; a new text, size or alignment does.
    labels[0]->SetCharacterOffsets({{0, 3}});
    labels[1]->SetColor({1, 0, 0, 1});
    labels[2]->GetGameObject().AddComponent<Outline>();
    Build();
    EXPECT_EQ(TextShaper::ShapeCount(), afterFirst);
    labels[3]->SetText("Cash 5");
    labels[4]->SetFontSize(30);
    labels[5]->SetAlignment(TextAnchor::MiddleRight);
    Build();
    EXPECT_EQ(TextShaper::ShapeCount(), afterFirst + 3);
}

TEST_F(TextEffectsTest, ShadowAndOutlineDrawTheGlyphsUnderTheLabelInTheirColour) {
    canvas->SetScaleFactor(2);
    Text& label = AddLabel("Title");
    label.SetColor({1, 1, 1, 0.5f});
    Build();
    ASSERT_EQ(list.Vertices().size(), 4u);
    const DrawVertex plain = list.Vertices()[0];

    auto& shadow = label.GetGameObject().AddComponent<Shadow>();
    shadow.SetEffectColor({0, 0, 0, 1});
    shadow.SetEffectDistance({2, -3});
    auto& outline = label.GetGameObject().AddComponent<Outline>();
    outline.SetEffectColor({1, 0, 0, 1});
    outline.SetEffectDistance({1, 1});
    Build();
    // Shadow, four outline copies, then the label itself on top.
    ASSERT_EQ(list.Vertices().size(), 4u * 6);
    const auto& v = list.Vertices();
    // Canvas units times the scale: the shadow 4 pixels right and 6 down (draw pixels run down).
    EXPECT_FLOAT_EQ(v[0].X, plain.X + 4);
    EXPECT_FLOAT_EQ(v[0].Y, plain.Y + 6);
    EXPECT_EQ(v[0].Tint.r, 0);
    EXPECT_EQ(v[0].Tint.a, 128);  // the label's alpha applies to its effects
    const float outlineX[4] = {2, 2, -2, -2};
    const float outlineY[4] = {-2, 2, -2, 2};
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& corner = v[4 * (1 + i)];
        EXPECT_FLOAT_EQ(corner.X, plain.X + outlineX[i]) << i;
        EXPECT_FLOAT_EQ(corner.Y, plain.Y + outlineY[i]) << i;
        EXPECT_EQ(corner.Tint.r, 255);
        EXPECT_EQ(corner.Tint.g, 0);
    }
    EXPECT_FLOAT_EQ(v[20].X, plain.X);
    EXPECT_EQ(v[20].Tint.g, 255);

    // A disabled effect draws nothing.
    outline.SetEnabled(false);
    shadow.SetUseGraphicAlpha(false);
    Build();
    ASSERT_EQ(list.Vertices().size(), 8u);
    EXPECT_EQ(list.Vertices()[0].Tint.a, 255);
}

TEST_F(TextEffectsTest, CharacterOffsetsMoveSingleCharacters) {
    Text& label = AddLabel("WAVE");
    Build();
    ASSERT_EQ(list.Vertices().size(), 4u);
    const float left = list.Vertices()[0].X;
    const float right = list.Vertices()[1].X;
    const float top = list.Vertices()[0].Y;
    EXPECT_EQ(label.CharacterCount(), 4u);

    // Only the second and third characters move (up is y up in canvas units, down in draw pixels).
    label.SetCharacterOffsets({{0, 0}, {0, 5}, {1, -2}});
    Build();
    ASSERT_EQ(list.Vertices().size(), 4u * 4);
    const auto& v = list.Vertices();
    EXPECT_FLOAT_EQ(v[0].X, left);
    EXPECT_FLOAT_EQ(v[0].Y, top);
    EXPECT_FLOAT_EQ(v[4].Y, top - 5);
    EXPECT_FLOAT_EQ(v[8].Y, top + 2);
    EXPECT_FLOAT_EQ(v[8].X, v[5].X + 1);  // the third starts where the second ends, one unit right
    EXPECT_FLOAT_EQ(v[12].Y, top);        // past the end of the list: in place
    EXPECT_FLOAT_EQ(v[13].X, right);
    // The pieces cover the texture side by side.
    EXPECT_FLOAT_EQ(v[0].U, 0);
    EXPECT_FLOAT_EQ(v[13].U, 1);
    EXPECT_FLOAT_EQ(v[1].U, v[4].U);

    // Cleared: one quad again.
    label.SetCharacterOffsets({});
    Build();
    EXPECT_EQ(list.Vertices().size(), 4u);
    // Characters counted as code points, whatever their bytes.
    label.SetText("\u0633\u0644\u0627\u0645 \u4F60");
    EXPECT_EQ(label.CharacterCount(), 6u);
}

TEST_F(TextEffectsTest, ThePlatformServicesOfTheHeadlessBackendRecord) {
    PlatformServices::SetClipboard("A1B2-C3");
    EXPECT_EQ(PlatformServices::GetClipboard(), "A1B2-C3");
    EXPECT_EQ(harness.Backend().Services().ClipboardText(), "A1B2-C3");

    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"HTTP://example.org", true}, {"mailto:help@example.org", true},
        {"file:///etc/passwd", false},        {"javascript:alert(1)", false}, {"https:", false},
        {"example.org", false},               {"https://a.org/\nrm", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformServices::OpenURLChecked(c.url), c.opened) << c.url;
    EXPECT_EQ(harness.Backend().Services().OpenedURLs(),
              (std::vector<std::string>{"https://example.org/privacy", "HTTP://example.org", "mailto:help@example.org"}));
    EXPECT_EQ(harness.Log().Count(LogType::Error), 6u);

    // The safe area: the whole screen until the backend says otherwise.
    const Rect whole = Screen::SafeArea();
    EXPECT_FLOAT_EQ(whole.width, static_cast<float>(Screen::Width()));
    EXPECT_FLOAT_EQ(whole.height, static_cast<float>(Screen::Height()));
    harness.Backend().QueueSafeArea({0, 40, 1280, 640});
    harness.Step();
    EXPECT_FLOAT_EQ(Screen::SafeArea().y, 40);
    Screen::Reset();
    EXPECT_FLOAT_EQ(Screen::SafeArea().y, 0);
}

}  // namespace
