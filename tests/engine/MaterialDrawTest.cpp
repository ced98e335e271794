// Materials on SDL's software renderer (headless backend): each colour mode gives the pixels it
// promises whether the sprite is copied one to one, drawn from a scaled image or from a rotated one,
// and a change of material or of the texture's pixels is seen in the next frame (no cached image of
// the old look is drawn).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureVariants.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Opaque, with three different channels, so a swapped channel or a wrong blend over it shows in
// the result.
constexpr Color32 Background{40, 60, 80, 255};

// The weights add up to 256, so the shift by 8 divides by their sum and white stays 255; the 128
// rounds to nearest. For (200, 100, 40): 15400 + 15000 + 1160 + 128 = 31688, and 31688 / 256 gives
// 123.
int Luminance(int r, int g, int b) { return (77 * r + 150 * g + 29 * b + 128) >> 8; }

// Sets up a hidden 640 x 480 screen with one camera and owns everything the tests draw. The
// harness is declared first, so it exists before the constructor makes the camera object and is
// destroyed last. The destructor shuts the backend down while the textures and sprites are still
// alive.
class MaterialDrawTest : public ::testing::Test {
protected:
    MaterialDrawTest() {
        BackendOptions options;
        options.headless = true;
        options.width = 640;
        options.height = 480;
        // Only stored here; every test asserts it before drawing, so a backend that did not start
        // fails the test at its first line.
        started = backend.Initialize(options);
        GameObject& cameraObject = GameObject::Create("camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        // The size is half the height of the view in units: 480 pixels / (2 x 2.4) = 100 pixels
        // per unit.
        camera->SetOrthographicSize(2.4f);  // 100 pixels per unit, the origin at pixel (320, 240)
        camera->SetBackgroundColor(Color::FromColor32(Background));
    }
    ~MaterialDrawTest() override { backend.Shutdown(); }

    // A 40 x 40 texture of one colour, point filtered (every pixel inside samples the same texel).
    const Sprite* Plain(Color32 texel) {
        // The vectors hold pointers, so growing them moves neither textures nor sprites, and a
        // Sprite pointer handed out earlier stays valid until the fixture ends.
        textures.push_back(std::make_unique<Texture2D>(40, 40, "plain"));
        Texture2D& texture = *textures.back();
        texture.SetPixels(std::vector<Color32>(40 * 40, texel));
        texture.SetFilter(FilterMode::Point);
        texture.Apply();
        // The pivot is the centre, so a sprite's position is its middle at any scale or angle.
        // With 100 pixels per unit, 40 texels cover 40 screen pixels at scale 1, which makes that
        // pose a one to one copy.
        sprites.push_back(Sprite::Create(&texture, {0.5f, 0.5f}, 100));
        return sprites.back().get();
    }

    // The caller chooses the pose: scale 1 and angle 0 for a plain copy, another scale for a
    // scaled image, an angle for a rotated one. The reference is valid as long as the object is
    // not destroyed.
    SpriteRenderer& Add(const Sprite* sprite, Vector3 position, float scale, float angle) {
        GameObject& object = GameObject::Create("sprite");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale({scale, scale, 1});
        object.GetTransform().SetLocalEulerAngles({0, 0, angle});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        return renderer;
    }

    // Moves the harness clock on by a sixtieth of a second, runs one whole engine frame and reads
    // the screen back. The result is empty when no picture could be read, so callers check it
    // before use.
    std::optional<PixelImage> Frame() {
        harness.Advance(1.0 / 60);
        Engine::RunFrame(&backend);
        return backend.ReadFrame();
    }

    // The pixel at world point (x, y).
    static Color32 At(const PixelImage& image, float x, float y) {
        // World y points up and pixel rows count down, hence the minus: (-3, 2) is column 20, row
        // 40. This holds only for the constructor's camera. There is no range check, so x must
        // stay below 3.2 and above -3.2, and y above -2.4 and not over 2.4.
        const int px = 320 + static_cast<int>(x * 100), py = 240 - static_cast<int>(y * 100);
        return image.Pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(image.Width) + static_cast<std::size_t>(px)];
    }

    engine::testing::Harness harness;
    Sdl2Backend backend{true};
    bool started = false;
    Camera* camera = nullptr;
    std::vector<std::unique_ptr<Texture2D>> textures;
    // Declared after the textures and so destroyed before them: no sprite outlives the texture it
    // was made from.
    std::vector<std::unique_ptr<Sprite>> sprites;
};

// One colour mode with the texture's colour, the renderer's colour and the pixel that should reach
// the screen. As the background is opaque, the expected alpha is 255 even where the sprite is
// see-through.
struct ModeCase {
    const char* name;
    ColorMode mode;
    Color32 texel;
    Color32 color;
    Color32 expected;  // over Background
};

// Over the background b by alpha a (0..255).
constexpr std::uint8_t Over(int value, int a, int b) { return static_cast<std::uint8_t>((value * a + b * (255 - a) + 127) / 255); }

TEST_F(MaterialDrawTest, EachModeGivesItsPixelsCopiedScaledAndRotated) {
    ASSERT_TRUE(started);
    const Color32 texel{200, 100, 40, 255};
    const int greyTexel = Luminance(200, 100, 40);
    const Color32 green{60, 220, 90, 255};
    const int greyGreen = Luminance(60, 220, 90);
    // Squeezes the grey range 0 to 255 into GreyscaleLift to 255: black becomes the lift itself
    // and white stays 255. This is why a black texel still takes on the colour in GreyscaleTint,
    // while a plain product would leave it black.
    const int liftedTexel = DrawList::GreyscaleLift + greyTexel * (255 - DrawList::GreyscaleLift) / 255;
    // The tint row gives 200 * 60 / 255 = 47, 86 and 14. In the added colour row, 200 + 78 = 278
    // is cut to 255, while 100 + 6 and 40 + 115 fit. In the last row the sum comes first and the
    // texel's alpha blends it afterwards: red is 100 + 50 = 150, then (150 * 128 + 40 * 127 + 127)
    // / 255 = 95.
    const ModeCase cases[] = {
        {"tint", ColorMode::Tint, texel, green, {200 * 60 / 255, 100 * 220 / 255, 40 * 90 / 255, 255}},
        {"tint white", ColorMode::Tint, texel, {255, 255, 255, 255}, texel},
        {"greyscale", ColorMode::Greyscale, texel, {255, 255, 255, 255},
         {static_cast<std::uint8_t>(greyTexel), static_cast<std::uint8_t>(greyTexel), static_cast<std::uint8_t>(greyTexel), 255}},
        {"greyscale of the colour too", ColorMode::Greyscale, texel, green,
         {static_cast<std::uint8_t>(greyTexel * greyGreen / 255), static_cast<std::uint8_t>(greyTexel * greyGreen / 255),
          static_cast<std::uint8_t>(greyTexel * greyGreen / 255), 255}},
        {"greyscale tinted", ColorMode::GreyscaleTint, texel, green,
         {static_cast<std::uint8_t>(liftedTexel * 60 / 255), static_cast<std::uint8_t>(liftedTexel * 220 / 255),
          static_cast<std::uint8_t>(liftedTexel * 90 / 255), 255}},
        {"greyscale tinted, a dark texel takes the colour", ColorMode::GreyscaleTint, {0, 0, 0, 255}, green,
         {static_cast<std::uint8_t>(DrawList::GreyscaleLift * 60 / 255), static_cast<std::uint8_t>(DrawList::GreyscaleLift * 220 / 255),
          static_cast<std::uint8_t>(DrawList::GreyscaleLift * 90 / 255), 255}},
        {"greyscale tinted half faded", ColorMode::GreyscaleTint, texel, {60, 220, 90, 128},
         {Over(liftedTexel * 60 / 255, 128, Background.r), Over(liftedTexel * 220 / 255, 128, Background.g),
          Over(liftedTexel * 90 / 255, 128, Background.b), 255}},
        {"greyscale tinted clear hides", ColorMode::GreyscaleTint, texel, {0, 0, 0, 0}, Background},
        {"added colour, its alpha unused", ColorMode::AddColor, texel, {78, 6, 115, 0}, {255, 106, 155, 255}},
        {"added clear leaves the texture", ColorMode::AddColor, texel, {0, 0, 0, 0}, texel},
        {"added over a half transparent texel", ColorMode::AddColor, {100, 50, 20, 128}, {50, 50, 50, 0},
         {Over(150, 128, Background.r), Over(100, 128, Background.g), Over(70, 128, Background.b), 255}},
    };
    // One to one (a plain copy), grown (a scaled image), turned (a rotated image).
    struct Pose {
        const char* name;
        float scale, angle;
    } poses[] = {{"copied", 1, 0}, {"scaled", 1.5f, 0}, {"rotated", 1.2f, 30}};
    std::vector<SpriteRenderer*> renderers;
    for (const ModeCase& c : cases) {
        renderers.clear();
        for (int p = 0; p < 3; ++p) {
            // The poses stand at x = -2, 0 and 2, which is 200 pixels apart. The widest, the
            // turned one, spans about 66 pixels, so no sprite covers another's sample point.
            SpriteRenderer& renderer = Add(Plain(c.texel), {-2.0f + 2.0f * static_cast<float>(p), 0, 0}, poses[p].scale, poses[p].angle);
            renderer.SetColor(Color::FromColor32(c.color));
            renderers.push_back(&renderer);
        }
        // The renderers keep the address of this local, so they must be gone before the pass ends.
        // That is what the Destroy calls and the extra frame at the bottom of the loop are for.
        Material caseMaterial(c.name, c.mode);
        for (SpriteRenderer* renderer : renderers) renderer->SetMaterial(&caseMaterial);
        // The scaled image is made once its size was asked for in two frames running.
        Frame();
        Frame();
        const std::optional<PixelImage> frame = Frame();
        ASSERT_TRUE(frame);
        for (int p = 0; p < 3; ++p) {
            const Color32 got = At(*frame, -2.0f + 2.0f * static_cast<float>(p), 0);
            // The largest difference of the three channels. Up to 3 steps are allowed, since the
            // copied, scaled and rotated ways may round differently from the integer arithmetic of
            // the table.
            const int difference = std::max({std::abs(got.r - c.expected.r), std::abs(got.g - c.expected.g),
                                             std::abs(got.b - c.expected.b)});
            EXPECT_LE(difference, 3) << c.name << ", " << poses[p].name << ": got " << int(got.r) << "," << int(got.g)
                                     << "," << int(got.b) << " wanted " << int(c.expected.r) << "," << int(c.expected.g)
                                     << "," << int(c.expected.b);
        }
        // Destruction waits for the end of a frame, so one more has to run before the next case;
        // otherwise the old sprites would still be drawn at the same places.
        for (SpriteRenderer* renderer : renderers) Object::Destroy(&renderer->GetGameObject());
        Frame();
    }
    // Without these two counts the test could pass with every pose drawn the same way, never
    // touching the scaled and rotated images it is about.
    EXPECT_GT(backend.GetRenderer()->ScaledImagesMade(), 0u);
    EXPECT_GT(backend.GetRenderer()->QuadImagesMade(), 0u);
}

TEST_F(MaterialDrawTest, AChangedMaterialOrTextureIsSeenInTheNextFrame) {
    ASSERT_TRUE(started);
    const Sprite* sprite = Plain({200, 100, 40, 255});
    SpriteRenderer& scaled = Add(sprite, {-1, 0, 0}, 1.5f, 0);
    SpriteRenderer& rotated = Add(sprite, {1, 0, 0}, 1.2f, 30);
    const Material grey("grey", ColorMode::Greyscale);
    SdlRenderer& renderer = *backend.GetRenderer();
    auto expectColour = [&](Color32 wanted, const char* when) {
        // Each call draws exactly one frame, so the number of calls decides whether the cached
        // images exist yet. The ASSERT leaves only this lambda, not the whole test.
        const std::optional<PixelImage> frame = Frame();
        ASSERT_TRUE(frame);
        for (float x : {-1.0f, 1.0f}) {
            const Color32 got = At(*frame, x, 0);
            EXPECT_LE(std::max({std::abs(got.r - wanted.r), std::abs(got.g - wanted.g), std::abs(got.b - wanted.b)}), 3)
                << when << " at x " << x << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
        }
    };
    // The first of the two frames the scaled image needs; the check after it draws the second.
    Frame();
    expectColour({200, 100, 40, 255}, "tinted, from the cached images");
    // Taken after the tinted images were made, so a higher count later can only come from the
    // greyscale.
    const std::uint64_t scaledBefore = renderer.ScaledImagesMade();

    scaled.SetMaterial(&grey);
    rotated.SetMaterial(&grey);
    const auto g = static_cast<std::uint8_t>(Luminance(200, 100, 40));
    // The scaled image of the greyscale variant needs its two frames; SDL scales it meanwhile.
    expectColour({g, g, g, 255}, "greyscale at once");
    expectColour({g, g, g, 255}, "greyscale from the cached images");
    EXPECT_GT(renderer.ScaledImagesMade(), scaledBefore) << "the greyscale has a scaled image of its own";
    // Both sprites use the same texture, so one greyscale copy serves them: the count is 1, not 2.
    EXPECT_EQ(renderer.VariantsMade(), 1u);

    // New pixels in the source: its greyscale is made again, and so are the images drawn from it.
    Texture2D& texture = *textures.back();
    // Only the texture changes here; the sprites and the material are left alone. Red drops from
    // 200 to 20, so the grey moves from 123 to 146, far more than the tolerance of 3, and an
    // outdated image would be noticed.
    texture.SetPixels(std::vector<Color32>(40 * 40, Color32{20, 200, 200, 255}));
    texture.Apply();
    const auto g2 = static_cast<std::uint8_t>(Luminance(20, 200, 200));
    expectColour({g2, g2, g2, 255}, "greyscale of the new pixels");
    // One more than before: the copy was made again for the new pixels, and once for both sprites.
    EXPECT_EQ(renderer.VariantsMade(), 2u);

    // Takes the material off both renderers. From here on nothing asks for the greyscale, so its
    // count of unused frames can run.
    scaled.SetMaterial(nullptr);
    rotated.SetMaterial(nullptr);
    expectColour({20, 200, 200, 255}, "tinted again");
    // The unused greyscale goes in time.
    for (std::uint64_t i = 0; i <= TextureVariants::UnusedFramesBeforeRelease; ++i) Frame();
    // The loop condition is <=, so it draws one frame more than the limit, and the cached
    // greyscale must be gone by then.
    EXPECT_EQ(renderer.CachedVariants(), 0);
}

TEST_F(MaterialDrawTest, ImagesDrawnStraightOntoTheScreenKeepToTheCamerasViewport) {
    ASSERT_TRUE(started);
    // The camera sees the upper half of the screen (pixel rows 0 to 239); below it stays black.
    camera->SetViewportRect(Rect(0, 0.5f, 1, 0.5f));
    // The viewport is 240 pixels high, and 240 / (2 x 1.2) = 100 keeps the scale. At this scale y
    // = -1.2 is 120 pixels below row 120, exactly the edge at row 240.
    camera->SetOrthographicSize(1.2f);  // still 100 pixels per unit, the origin at pixel (320, 120)
    const Sprite* sprite = Plain({200, 100, 40, 255});
    // Each straddles the viewport's bottom edge: one to one, grown, turned.
    Add(sprite, {-2, -1.2f, 0}, 1, 0);
    // Scaled to 60 pixels, this one covers rows 210 to 270. The unscaled one covers 220 to 260, so
    // each reaches well past the rows sampled below.
    Add(sprite, {0, -1.2f, 0}, 1.5f, 0);
    Add(sprite, {2, -1.2f, 0}, 1.2f, 30);
    Frame();
    Frame();
    const std::optional<PixelImage> frame = Frame();
    ASSERT_TRUE(frame);
    // The columns through the middle of the three sprites: 320 - 200, 320 and 320 + 200.
    for (int column : {120, 320, 520}) {
        auto pixel = [&](int row) {
            return frame->Pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(frame->Width) +
                                 static_cast<std::size_t>(column)];
        };
        // Row 235 is just inside the edge and row 245 just outside it. Without clipping, all three
        // sprites would still cover row 245 and show their colour there.
        EXPECT_EQ(pixel(235), (Color32{200, 100, 40, 255})) << "column " << column << " inside";
        EXPECT_EQ(pixel(245).r, 0) << "column " << column << " below the viewport";
        EXPECT_EQ(pixel(245).g, 0) << "column " << column << " below the viewport";
    }
}

TEST_F(MaterialDrawTest, AGreyscaleInterfaceImageAndItsPlainWhiteFill) {
    ASSERT_TRUE(started);
    GameObject& canvasObject = GameObject::Create("canvas");
    // The canvas and its images need a RectTransform for their size and position, so it is added
    // before the Canvas and, below, before each Image.
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    auto addImage = [&](const Sprite* sprite, Vector2 position, Color color) -> Image& {
        GameObject& object = GameObject::Create("image", canvasObject.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({60, 60});
        // The offset is from the middle of the screen in pixels: -100 is column 220, the same
        // place as world x = -1 in At().
        rect.SetAnchoredPosition(position);
        auto& image = object.AddComponent<Image>();
        image.SetSprite(sprite);
        image.SetColor(color);
        return image;
    };
    const Material grey("grey", ColorMode::Greyscale);
    Image& pictured = addImage(Plain({200, 100, 40, 255}), {-100, 0}, Color::White());
    // Without a sprite the image is a flat fill, so the grey has to come from the colour alone:
    // (0.2, 0.8, 0.4) is (51, 204, 102) in bytes, with a luminance of 146.
    Image& flat = addImage(nullptr, {100, 0}, Color(0.2f, 0.8f, 0.4f, 1));
    pictured.SetMaterial(&grey);
    flat.SetMaterial(&grey);
    const std::optional<PixelImage> frame = Frame();
    ASSERT_TRUE(frame);
    const Color32 a = At(*frame, -1, 0), b = At(*frame, 1, 0);
    const int ga = Luminance(200, 100, 40), gb = Luminance(51, 204, 102);
    EXPECT_NEAR(a.r, ga, 3);
    // The grey level may be off by 3, but the channels must agree exactly, or the result would
    // have a tinge of colour.
    EXPECT_EQ(a.r, a.g);
    EXPECT_EQ(a.g, a.b);
    EXPECT_NEAR(b.r, gb, 3);
    EXPECT_EQ(b.r, b.g);
    EXPECT_EQ(b.g, b.b);
}

}  // namespace

namespace {

// A see-through interface image over the whole screen darkens what is under it by its alpha, black
// as much as any colour, whether flat or drawn from a texture (white tinted, or black itself).
TEST_F(MaterialDrawTest, ASeeThroughFullScreenImageDarkensByItsAlpha) {
    ASSERT_TRUE(started);
    // White makes the darkening easy to read: black at alpha a leaves 255 - a.
    camera->SetBackgroundColor(Color::White());
    GameObject& canvasObject = GameObject::Create("canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    GameObject& object = GameObject::Create("dim", canvasObject.GetTransform());
    auto& rect = object.AddComponent<RectTransform>();
    // Anchors in opposite corners and a size delta of zero stretch the image over its whole
    // parent, here the canvas that fills the screen.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& image = object.AddComponent<Image>();
    struct Case {
        const char* name;
        const Sprite* sprite;
        Color color;
        Color32 expected;
    };
    // An alpha of 0.55 is 140 in bytes, so black over white leaves (255 * 115 + 127) / 255 = 115.
    // Red keeps its full 255 in the red channel, and only green and blue drop to 115.
    const Color32 black{Over(0, 140, 255), Over(0, 140, 255), Over(0, 140, 255), 255};
    const Case cases[] = {
        {"flat black", nullptr, Color(0, 0, 0, 0.55f), black},
        {"flat red", nullptr, Color(1, 0, 0, 0.55f), Color32{255, Over(0, 140, 255), Over(0, 140, 255), 255}},
        {"white tinted black", Plain({255, 255, 255, 255}), Color(0, 0, 0, 0.55f), black},
        {"black texture", Plain({0, 0, 0, 255}), Color(1, 1, 1, 0.55f), black},
    };
    for (const Case& c : cases) {
        // The same Image object is used for all cases, so the first frame of a case also shows
        // whether the look of the case before is still being drawn.
        image.SetSprite(c.sprite);
        image.SetColor(c.color);
        // A few frames: the software renderer's cached images come in the second and third.
        for (int i = 0; i < 4; ++i) {
            // Every frame is checked, not just the last, because the result must be the same
            // before and after the cached images take over.
            const std::optional<PixelImage> frame = Frame();
            ASSERT_TRUE(frame);
            // The middle of the screen and two points near opposite corners, about (20, 40) and
            // (610, 460), so an image that does not cover the full screen is noticed.
            for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, std::pair{-3.0f, 2.0f}, std::pair{2.9f, -2.2f}}) {
                const Color32 p = At(*frame, x, y);
                EXPECT_NEAR(p.r, c.expected.r, 3) << c.name << ", frame " << i << " at " << x << "," << y;
                EXPECT_NEAR(p.g, c.expected.g, 3) << c.name << ", frame " << i << " at " << x << "," << y;
                EXPECT_NEAR(p.b, c.expected.b, 3) << c.name << ", frame " << i << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
