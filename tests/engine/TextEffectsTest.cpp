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

// A fitting label keeps its size when its text fits one line, shrinks (down to its smallest size)
// before it wraps, wraps at the largest size whose lines fit its box when shrinking is not enough, and
// reports (by its laid-out size) when even that does not fit. A label without a fit keeps its size. A
// paragraph wraps at its size first and shrinks only when its lines do not fit.
TEST_F(TextEffectsTest, AFittingLabelShrinksThenWrapsWithinItsLimits) {
    struct Case {
        const char* what;
        const char* text;
        Vector2 box;
        TextFit fit;
        bool shrinks;
        std::size_t lines;
        bool fits;
    };
    const char* sentence = "Construction experience for every building";
    const char* paragraph =
        "A long sentence of many words that cannot stand on one line of this box at any size it may take";
    const Case cases[] = {
        {"short text at its size", "People", {300, 40}, {12, 2}, false, 1, true},
        {"shrunk onto one line", "Construction experience", {200, 40}, {10, 2}, true, 1, true},
        {"wrapped when shrinking is not enough", paragraph, {300, 80}, {16, 3}, false, 3, true},
        {"shrunk and wrapped", sentence, {150, 50}, {8, 2}, true, 2, true},
        {"too long for its limits", paragraph, {150, 40}, {16, 2}, true, 0, false},
        {"no fit: wraps at its size and overflows", paragraph, {150, 40}, {}, false, 0, false},
        {"a paragraph wraps at its size rather than shrink onto one line", "Construction experience", {200, 60},
         {10, 0, true}, false, 2, true},
        {"a paragraph shrinks while its wrapped lines do not fit", sentence, {150, 50}, {8, 2, true}, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Text& label = AddLabel(c.text);
        label.SetFontSize(20);
        label.GetRectTransform()->SetSizeDelta(c.box);
        label.SetFit(c.fit);
        Build();
        const Vector2 block = label.TextBlockSize();
        ASSERT_NE(label.Layout(), nullptr);
        EXPECT_EQ(label.ShownFontSize() < 20, c.shrinks) << label.ShownFontSize();
        EXPECT_GE(label.ShownFontSize(), c.fit.MinFontSize);
        if (c.lines > 0) {
            EXPECT_EQ(label.Layout()->Lines.size(), c.lines);
        }
        EXPECT_EQ(block.x <= c.box.x && block.y <= c.box.y, c.fits) << block.x << " x " << block.y;
        // A changed fit lays the label out again; an unchanged one does not.
        const auto shaped = TextShaper::ShapeCount();
        Build();
        EXPECT_EQ(TextShaper::ShapeCount(), shaped);
        Object::Destroy(label.GetGameObject());
        harness.Step();
    }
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
