/*
 * Builds a small fixed scene of world sprites and canvas elements and judges a rendered frame of
 * it by its pixels. The builder hands back pointers to the parts worth probing, and the checks
 * turn their transforms into screen points, so a probe follows a part that moves. Build, draw a
 * frame, then check, while the objects and the main camera still exist. Screen points have y up
 * but screenshot rows count down, so y is flipped before pixels are read. The two gems have no
 * probe; only the final comparison with the stored picture covers them.
 */
#include "engine/FirstScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::test {

namespace {

constexpr int Width = FirstSceneWidth;
constexpr int Height = FirstSceneHeight;

// These colours both build the scene and serve as the probes' expected values, so a change here
// shifts both sides together. The stored picture does not follow.
const Color Background{0.12f, 0.22f, 0.36f};
const Color PanelTint{1.0f, 0.6f, 0.2f};
const Color RadialTint{0.1f, 0.8f, 0.7f};
const Color SliderBack{0.35f, 0.35f, 0.35f};
const Color SliderFill{0.2f, 0.8f, 0.3f};

// Anchors are fractions of the parent. Where they coincide on an axis, size is the extent itself;
// where they differ, it is added to the stretched extent. The slider's handle, with anchors (0, 0)
// to (0, 1) and size (28, 8), is 28 wide and 20 + 8 = 28 high.
RectTransform& AddRect(GameObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, parent.GetTransform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Labels hang from the canvas's top left corner, so y is negative. They are 44 high and the
// callers step by 60. FindInk scans the full width of a label's rows, so nothing else bright may
// share them.
Text& AddLabel(GameObject& canvas, const char* name, float y, std::string text) {
    RectTransform& rect = AddRect(canvas, name, {0, 1}, {0, 1}, {0, 1}, {430, y}, {340, 44});
    Text& label = rect.GetGameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(30);
    label.SetAlignment(TextAnchor::MiddleLeft);
    return label;
}

}  // namespace

// Call this only when assets.Loaded() is true, since the atlas pointers are dereferenced without a
// check. The result owns nothing: its pointers are good only while the scene's objects live.
FirstScene BuildFirstScene(const FirstSceneAssets& assets) {
    FirstScene scene;
    GameObject& cameraObject = GameObject::Create("camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(3);  // 100 pixels per unit at 600 pixels high
    camera.SetBackgroundColor(Background);

    GameObject& crate = GameObject::Create("crate");
    crate.GetTransform().SetPosition({-2.2f, 0.8f, 0});
    crate.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    crate.AddComponent<SpriteRenderer>().SetSprite(assets.crate->GetSprite("crate"));
    scene.crate = &crate;

    // In front of the crate by sorting order although farther away.
    GameObject& topaz = GameObject::Create("topaz");
    topaz.GetTransform().SetPosition({-1.8f, 0.4f, 5});
    auto& topazRenderer = topaz.AddComponent<SpriteRenderer>();
    topazRenderer.SetSprite(assets.gems->GetSprite("topaz"));
    topazRenderer.SetSortingOrder(1);

    // Mirrored and tinted.
    GameObject& ruby = GameObject::Create("ruby");
    ruby.GetTransform().SetPosition({-2.8f, -0.9f, 0});
    ruby.GetTransform().SetLocalScale({-2, 2, 1});
    auto& rubyRenderer = ruby.AddComponent<SpriteRenderer>();
    rubyRenderer.SetSprite(assets.gems->GetSprite("ruby"));
    rubyRenderer.SetColor({1, 1, 1, 0.8f});

    GameObject& canvasObject = GameObject::Create("canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    // Anchor and pivot are both the top right corner, so the position is an inset: the panel spans
    // x 620 to 780 and y 480 to 580, centred on (700, 530).
    scene.panel = &AddRect(canvasObject, "panel", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {160, 100});
    Image& panelImage = scene.panel->GetGameObject().AddComponent<Image>();
    panelImage.SetSprite(assets.panel->GetSprite("panel"));
    panelImage.SetColor(PanelTint);

    scene.radial = &AddRect(canvasObject, "radial", {1, 1}, {1, 1}, {1, 1}, {-200, -20}, {100, 100});
    Image& radial = scene.radial->GetGameObject().AddComponent<Image>();
    radial.SetColor(RadialTint);
    radial.SetType(ImageType::Filled);
    radial.SetFillMethod(FillMethod::Radial360);
    // Three quarters, clockwise from the bottom, cover bottom left, top left and top right; the
    // bottom right quarter lets the background through.
    radial.SetFillAmount(0.75f);

    scene.slider = &AddRect(canvasObject, "slider", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 60}, {400, 20});
    Image& back = scene.slider->GetGameObject().AddComponent<Image>();
    back.SetSprite(assets.bar->GetSprite("bar"));
    back.SetColor(SliderBack);
    RectTransform& fillArea =
        AddRect(scene.slider->GetGameObject(), "fill area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& fill = AddRect(fillArea.GetGameObject(), "fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image& fillImage = fill.GetGameObject().AddComponent<Image>();
    fillImage.SetSprite(assets.bar->GetSprite("bar"));
    fillImage.SetColor(SliderFill);
    RectTransform& handleArea =
        AddRect(scene.slider->GetGameObject(), "handle area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& handle =
        AddRect(handleArea.GetGameObject(), "handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {28, 8});
    handle.GetGameObject().AddComponent<Image>().SetSprite(assets.knob->GetSprite("knob"));
    Slider& slider = scene.slider->GetGameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // The bar runs from x 200 to 600, so 0.6 ends the fill at 200 + 240 = 440. The probes at x 300
    // and 550 stay clear of that edge and of the handle around it.
    slider.SetValue(0.6f);

    scene.english = &AddLabel(canvasObject, "english", -150, "Hello, world");
    scene.chinese = &AddLabel(canvasObject, "chinese", -210, "你好，世界");
    scene.persian = &AddLabel(canvasObject, "persian", -270, "سلام دنیا");
    // Must remain exactly the first word of the label above, in the same font size, because the
    // reading direction check compares their pixels.
    scene.persianFirstWord = &AddLabel(canvasObject, "persian first word", -330, "سلام");
    return scene;
}

namespace {

// A screen point (pixels, y up) to the screenshot's column and row.
Color32 PixelAt(const PixelImage& image, Vector2 screen) {
    // Truncates to whole pixels and clamps to the image. In a frame 600 high, y = 5 reads row 595,
    // while y = 0 gives 600 and is clamped to 599.
    const int x = std::clamp(static_cast<int>(screen.x), 0, image.Width - 1);
    const int y = std::clamp(static_cast<int>(static_cast<float>(image.Height) - screen.y), 0, image.Height - 1);
    return image.At(x, y);
}

bool Near(Color32 actual, Color expected, int tolerance = 12) {
    const Color32 e = expected.ToColor32();
    return std::abs(actual.r - e.r) <= tolerance && std::abs(actual.g - e.g) <= tolerance &&
           std::abs(actual.b - e.b) <= tolerance;
}

std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Averages two opposite corners. The result is used directly as a screen point, so the canvas's
// world units have to be pixels.
Vector2 Centre(const RectTransform& rect) {
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// With no ink both ends stay at -1 and Width gives 1, not 0, so a test for ink needs a minimum
// above 1.
struct InkSpan {
    int left = -1;
    int right = -1;  // inclusive
    int Width() const { return right - left + 1; }
};

// Columns of a label's rows (screenshot rows top..bottom) that hold bright text pixels.
InkSpan FindInk(const PixelImage& image, int top, int bottom) {
    InkSpan span;
    for (int x = 0; x < image.Width; ++x) {
        for (int y = std::max(0, top); y <= std::min(image.Height - 1, bottom); ++y) {
            const Color32 c = image.At(x, y);
            // All three channels must be bright, so the crate's wood at (190, 120, 50) is not
            // taken for text, nor is the dark blue background.
            if (c.r > 140 && c.g > 140 && c.b > 140) {
                if (span.left < 0) span.left = x;
                span.right = x;
                // One bright pixel settles a column. Gaps between letters do not end the span,
                // since a later hit moves right further on.
                break;
            }
        }
    }
    return span;
}

// Mean absolute difference of brightness between a box of the screenshot and an equally large box
// elsewhere, at the best of a few pixels of shift (glyphs may land a pixel apart).
double Difference(const PixelImage& image, int aLeft, int aTop, int bLeft, int bTop, int width, int height) {
    double best = 1e9;
    // Only the first box is shifted, and only sideways, so the rows of both boxes must already
    // line up.
    for (int dx = -2; dx <= 2; ++dx) {
        double sum = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color32 a =
                    image.At(std::clamp(aLeft + dx + x, 0, image.Width - 1), std::clamp(aTop + y, 0, image.Height - 1));
                const Color32 b =
                    image.At(std::clamp(bLeft + x, 0, image.Width - 1), std::clamp(bTop + y, 0, image.Height - 1));
                sum += std::abs((a.r + a.g + a.b) - (b.r + b.g + b.b)) / 3.0;
            }
        }
        best = std::min(best, sum / (width * height));
    }
    return best;
}

}  // namespace

FirstSceneAssets::FirstSceneAssets()
    : crate(SpriteAtlas::Load("sprites/test/crate")),
      gems(SpriteAtlas::Load("sprites/test/gems")),
      panel(SpriteAtlas::Load("sprites/test/panel")),
      bar(SpriteAtlas::Load("sprites/test/bar")),
      knob(SpriteAtlas::Load("sprites/test/knob")) {}

// A failed ASSERT returns from this function alone, and the caller carries on. The size checks
// come first because the probes and row arithmetic below rest on 800 x 600.
void ExpectFirstScene(const PixelImage& frame, const FirstScene& scene) {
    const PixelImage* image = &frame;
    ASSERT_EQ(image->Width, Width);
    ASSERT_EQ(image->Height, Height);
    // Probes: the camera's background, the crate's wood, the panel's tint, the radial fill (empty in
    // its last quarter, clockwise from the bottom), the slider's fill up to 0.6 and its bare bar after.
    EXPECT_TRUE(Near(PixelAt(*image, {5, 5}), Background)) << Describe(PixelAt(*image, {5, 5}));
    const Camera& camera = *Camera::Main();
    // Scaled by 1.5 and moved with the crate, the local point becomes (-2.5, 0.95) in the world.
    // At 100 pixels per unit around the screen centre (400, 300) that is (150, 395).
    const Vector3 crateWood = camera.WorldToScreenPoint(scene.crate->GetTransform().TransformPoint({-0.2f, 0.1f, 0}));
    EXPECT_TRUE(Near(PixelAt(*image, {crateWood.x, crateWood.y}), Color::FromColor32({190, 120, 50})))
        << Describe(PixelAt(*image, {crateWood.x, crateWood.y}));
    EXPECT_TRUE(Near(PixelAt(*image, Centre(*scene.panel)), PanelTint))
        << Describe(PixelAt(*image, Centre(*scene.panel)));
    const Vector2 radial = Centre(*scene.radial);
    EXPECT_TRUE(Near(PixelAt(*image, {radial.x - 25, radial.y - 25}), RadialTint));  // bottom-left: filled
    EXPECT_TRUE(Near(PixelAt(*image, {radial.x + 25, radial.y + 25}), RadialTint));  // top-right: filled
    EXPECT_TRUE(Near(PixelAt(*image, {radial.x + 25, radial.y - 25}), Background));  // bottom-right: empty
    const Vector2 slider = Centre(*scene.slider);
    EXPECT_TRUE(Near(PixelAt(*image, {slider.x - 100, slider.y + 4}), SliderFill));  // 25 % along
    EXPECT_TRUE(Near(PixelAt(*image, {slider.x + 150, slider.y + 4}), SliderBack));  // 87.5 % along

    // Every label has ink in its own rows.
    for (const Text* label : {scene.english, scene.chinese, scene.persian, scene.persianFirstWord}) {
        Vector3 corners[4];
        label->GetRectTransform()->GetWorldCorners(corners);
        // Corner 1 is a top corner and corner 0 a bottom one. For the English label, y 450 and 406
        // become rows 150 and 194.
        const InkSpan ink =
            FindInk(*image, Height - static_cast<int>(corners[1].y), Height - static_cast<int>(corners[0].y));
        EXPECT_GT(ink.Width(), 30) << label->GetText();
    }

    // Right to left: both Persian labels start at the same left edge; the lone first word must match
    // the right end of the two-word label, not its left end.
    Vector3 full[4];
    Vector3 word[4];
    scene.persian->GetRectTransform()->GetWorldCorners(full);
    scene.persianFirstWord->GetRectTransform()->GetWorldCorners(word);
    const int fullTop = Height - static_cast<int>(full[1].y);
    const int wordTop = Height - static_cast<int>(word[1].y);
    const int rows = static_cast<int>(full[1].y - full[0].y);
    const InkSpan fullInk = FindInk(*image, fullTop, fullTop + rows);
    const InkSpan wordInk = FindInk(*image, wordTop, wordTop + rows);
    // The word needs ink, which also keeps the compared box from being empty, and the full label
    // must be clearly wider, or its left and right ends would be almost the same box.
    ASSERT_GT(wordInk.Width(), 10);
    ASSERT_GT(fullInk.Width(), wordInk.Width() + 10);
    // The box ends on the last inked column: with right at 599 and a word 60 wide it starts at
    // 540.
    const double atRightEnd =
        Difference(*image, fullInk.right - wordInk.Width() + 1, fullTop, wordInk.left, wordTop, wordInk.Width(), rows);
    const double atLeftEnd = Difference(*image, fullInk.left, fullTop, wordInk.left, wordTop, wordInk.Width(), rows);
    EXPECT_LT(atRightEnd * 3, atLeftEnd) << "right end " << atRightEnd << ", left end " << atLeftEnd;

    // Loosely the expected picture: a few percent of the pixels may differ (font rasterising, edges).
    const auto expected =
        ImageCodec::Load(std::filesystem::path(KOR5_SOURCE_DIR) / "tests/engine/data/first_scene.png");
    ASSERT_TRUE(expected.has_value());
    ASSERT_EQ(expected->Width, Width);
    ASSERT_EQ(expected->Height, Height);
    int differing = 0;
    for (std::size_t i = 0; i < image->Pixels.size(); ++i) {
        const Color32 a = image->Pixels[i];
        const Color32 b = expected->Pixels[i];
        if (std::abs(a.r - b.r) > 40 || std::abs(a.g - b.g) > 40 || std::abs(a.b - b.b) > 40) ++differing;
    }
    // The limit is 480000 * 3 / 100 = 14400 pixels, and exactly that many already fails.
    EXPECT_LT(differing, Width * Height * 3 / 100);
}

}  // namespace engine::test
