// The software renderer's images of scaled, mirrored and rotated sprites (headless SDL backend): the
// frame drawn from them matches the frame SDL draws from the quads themselves, an image is made only
// for a size asked for in two frames running or twice in one frame (not for a lone sprite while a
// zoom is under way), it serves every quad of that size, and it goes once its size has not been drawn for a while. An image keeps only its
// visible pixels, and a steady tint is baked into an image of its own while a changing one is left to
// SDL. An opaque picture zooming is copied, not blended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class SoftwareImageCacheTest : public ::testing::Test {
protected:
    SoftwareImageCacheTest() {
        BackendOptions options;
        options.headless = true;
        options.width = 640;
        options.height = 480;
        started = backend.Initialize(options);
        GameObject& cameraObject = GameObject::Create("camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetOrthographicSize(2.4f);  // 100 pixels per unit
        camera->SetBackgroundColor(Color(0.2f, 0.3f, 0.4f, 1));
        gems = SpriteAtlas::Load("sprites/test/gems");
        crate = SpriteAtlas::Load("sprites/test/crate");
    }
    ~SoftwareImageCacheTest() override { backend.Shutdown(); }

    SpriteRenderer& Add(const Sprite* sprite, Vector3 position, Vector3 scale, float angle = 0) {
        GameObject& object = GameObject::Create("sprite");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        object.GetTransform().SetLocalEulerAngles({0, 0, angle});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite);
        return renderer;
    }

    // Sprites of both filters, shrunk and grown by whole and fractional factors, tinted, half off the
    // screen, mirrored (some half off it), and one drawn one to one.
    void BuildScene() {
        const Sprite* crateSprite = crate->GetSprite("crate");
        Add(crateSprite, {-2.6f, 1.6f, 0}, {0.5f, 0.5f, 1});
        Add(crateSprite, {-1.7f, 1.55f, 0}, {1.37f, 0.83f, 1});
        Add(crateSprite, {-0.4f, 1.5f, 0}, {-1.0f, 1, 1});  // mirrored at its own size
        Add(crateSprite, {0.8f, 1.5f, 0}, {2.2f, -1.6f, 1});
        Add(crateSprite, {3.1f, 0.2f, 0}, {1.5f, 1.5f, 1});  // half off the right edge
        Add(crateSprite, {2.005f, 1.405f, 0}, {1, 1, 1});    // one to one: a plain copy
        Add(crateSprite, {0.9f, -2.33f, 0}, {-1.3f, 1.1f, 1});  // mirrored, half off the bottom edge
        Add(crateSprite, {-3.17f, -0.3f, 0}, {-1.2f, 1, 1});    // mirrored, half off the left edge
        for (int i = 0; i < 4; ++i) {
            SpriteRenderer& gem = Add(&gems->GetSpriteAt(static_cast<std::size_t>(i)),
                                      {-1.0f + 0.9f * static_cast<float>(i), -1.2f, 0},
                                      {0.7f + 0.6f * static_cast<float>(i), 1.9f, 1});
            gem.SetFlipX(i % 2 == 1);
            gem.SetColor(Color(1, 0.6f + 0.1f * static_cast<float>(i), 0.8f, 0.5f + 0.15f * static_cast<float>(i)));
        }
        // A point-filtered picture grown four times.
        point = std::make_unique<Texture2D>(4, 4, "checks");
        std::vector<Color32> checks;
        for (int i = 0; i < 16; ++i) checks.push_back(((i + i / 4) % 2 == 0) ? Color32{250, 240, 10, 255} : Color32{20, 30, 200, 200});
        point->SetPixels(checks);
        point->SetFilter(FilterMode::Point);
        point->Apply();
        pointSprite = Sprite::Create(point.get(), {0.5f, 0.5f}, 100);
        Add(pointSprite.get(), {2.2f, -1.6f, 0}, {16, 16, 1});
    }

    std::optional<PixelImage> Frame() {
        harness.Advance(1.0 / 60);
        Engine::RunFrame(&backend);
        return backend.ReadFrame();
    }
    // A frame as SDL itself draws it (the image caches off), then the next drawn with the caches.
    struct ReferenceAndDrawn {
        std::optional<PixelImage> reference, drawn;
    };
    ReferenceAndDrawn ReferenceThenCachedFrame() {
        SdlRenderer& renderer = *backend.GetRenderer();
        renderer.SetImageCaches(false);
        ReferenceAndDrawn frames;
        frames.reference = Frame();
        renderer.SetImageCaches(true);
        frames.drawn = Frame();
        return frames;
    }

    engine::testing::Harness harness;
    Sdl2Backend backend{true};
    bool started = false;
    Camera* camera = nullptr;
    std::unique_ptr<SpriteAtlas> gems;
    std::unique_ptr<SpriteAtlas> crate;
    std::unique_ptr<Texture2D> point;
    std::unique_ptr<Sprite> pointSprite;
};

TEST_F(SoftwareImageCacheTest, FrameFromTheImagesMatchesSdlsOwnScaledCopies) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(gems && crate);
    BuildScene();
    SdlRenderer& renderer = *backend.GetRenderer();
    ASSERT_TRUE(renderer.IsSoftware());
    renderer.SetImageCaches(false);
    const std::optional<PixelImage> reference = Frame();
    renderer.SetImageCaches(true);
    Frame();  // the sizes are asked for once: still drawn by SDL
    EXPECT_EQ(renderer.CachedScaledImages(), 0);
    const std::optional<PixelImage> cached = Frame();
    ASSERT_TRUE(reference && cached);
    // Every sprite but the mirrored crate beyond the left edge (SDL draws that) has an image: the
    // three scaled crates, the one to one crate, the four gems and the checks, and the three other
    // mirrored crates, whose images SDL's flipping copy drew.
    EXPECT_EQ(renderer.CachedScaledImages(), 12);

    int differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < reference->Pixels.size(); ++i) {
        const Color32 a = reference->Pixels[i], b = cached->Pixels[i];
        const int difference = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        if (difference > 2) ++differing;
        largest = std::max(largest, difference);
    }
    RecordProperty("differing_pixels", differing);
    RecordProperty("largest_difference", largest);
    // Rounding in SDL's colour and alpha modulation may move a level or so.
    EXPECT_EQ(differing, 0) << "pixels more than 2 levels apart (largest " << largest << ")";
}

TEST_F(SoftwareImageCacheTest, ImagesOnlyForSizesThatStayAndGoneOnceUnused) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    // 35.2 pixels wide and high wherever they stand: 35 whole pixels each.
    Add(crate->GetSprite("crate"), {0, 0, 0}, {0.55f, 0.55f, 1});
    std::vector<GameObject*> spread;
    for (int i = 0; i < 20; ++i) {
        spread.push_back(&Add(crate->GetSprite("crate"),
                              {-2.8f + 0.2837f * static_cast<float>(i), 0.9f + 0.1313f * static_cast<float>(i % 3), 0},
                              {0.55f, 0.55f, 1})
                              .GetGameObject());
    }
    SdlRenderer& renderer = *backend.GetRenderer();
    Frame();
    EXPECT_EQ(renderer.ScaledImagesMade(), 1u) << "a size asked for again within the frame is made at once";
    Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), 1) << "one image serves every quad of its size";
    EXPECT_EQ(renderer.ScaledImagesMade(), 1u);

    // A lone sprite zooming (15 % a frame): a new size every frame, drawn by SDL, no image made.
    for (GameObject* object : spread) Object::Destroy(object);
    // The spread crates are gone by the next frame; the size stays long enough to count as settled.
    for (std::uint32_t i = 0; i < SdlRenderer::SettledFrames; ++i) Frame();
    float size = 2.4f;
    for (int i = 0; i < 5; ++i) {
        size *= 1.15f;
        camera->SetOrthographicSize(size);
        Frame();
    }
    EXPECT_EQ(renderer.ScaledImagesMade(), 1u);
    // It settles: the second frame at the new size makes its image.
    Frame();
    EXPECT_EQ(renderer.ScaledImagesMade(), 2u);
    EXPECT_EQ(renderer.CachedScaledImages(), 2);
    // The first size is not drawn any more and goes.
    for (std::uint64_t i = 0; i < SdlRenderer::UnusedFramesBeforeScaledRelease; ++i) Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), 1);
    EXPECT_EQ(renderer.ScaledImagesMade(), 2u);
}

// A picture of 40 x 40 pixels whose visible part is a 20 x 10 block in the middle: the rest is
// transparent canvas.
std::unique_ptr<Texture2D> FramedBlock() {
    auto texture = std::make_unique<Texture2D>(40, 40, "framed");
    std::vector<Color32> pixels(1600, Color32{0, 0, 0, 0});
    for (int y = 15; y < 25; ++y)
        for (int x = 10; x < 30; ++x)
            pixels[static_cast<std::size_t>(y * 40 + x)] = Color32{static_cast<std::uint8_t>(40 + 5 * x), 200,
                                                                   static_cast<std::uint8_t>(20 + 8 * y), 230};
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

int PixelsApart(const PixelImage& a, const PixelImage& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
        const Color32 p = a.Pixels[i], q = b.Pixels[i];
        if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 2) ++differing;
    }
    return differing;
}

// A zoom under way over sprites that share one size (the tiles of a city), and over a lone sprite:
// every frame a new size. The shared size gets its image in the frame it first appears (SDL draws
// only its first quad) and loses it once the zoom has passed it by, the lone one is left to SDL until
// it stays; every frame matches SDL's own.
TEST_F(SoftwareImageCacheTest, ASizeSharedWithinAFrameGetsItsImageInThatFrame) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    struct Case {
        const char* name;
        int copies;               // sprites of the size
        // Sizes of its own (and none a whole number of pixels, where a float's rounding may cut one
        // quad a pixel narrower than another), so that no case finds another's images.
        float scale;
        int madeInAZoomFrame;     // images made in each frame of the zoom
    };
    const Case cases[] = {{"a lone sprite", 1, 0.45f, 0}, {"two of one size", 2, 0.72f, 1}, {"a row of tiles", 24, 1.1f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> sprites;
        for (int i = 0; i < c.copies; ++i) {
            sprites.push_back(&Add(crate->GetSprite("crate"),
                                   {-2.7f + 0.2417f * static_cast<float>(i), 1.1f - 0.93f * static_cast<float>(i % 4), 0},
                                   {c.scale, c.scale, 1})
                                   .GetGameObject());
        }
        const int held = renderer.CachedScaledImages();  // the settled sizes of the cases before
        float size = 2.4f;
        for (int frame = 0; frame < 4; ++frame) {
            size *= 1.12f;
            camera->SetOrthographicSize(size);
            const auto [reference, zooming] = ReferenceThenCachedFrame();
            EXPECT_EQ(renderer.ImagesMadeLastFrame(), c.madeInAZoomFrame) << "zoom frame " << frame;
            // The sizes the zoom passed by are gone: only this frame's image is held.
            EXPECT_EQ(renderer.CachedScaledImages(), held + c.madeInAZoomFrame) << "zoom frame " << frame;
            ASSERT_TRUE(reference && zooming);
            EXPECT_EQ(PixelsApart(*reference, *zooming), 0) << "zoom frame " << frame;
        }
        // The zoom settles: the lone sprite's size is made in the next frame, a shared one already is.
        Frame();
        EXPECT_EQ(renderer.ImagesMadeLastFrame(), c.madeInAZoomFrame == 0 ? 1 : 0);
        // Drawn in a second frame, the settled size's image stays.
        Frame();
        EXPECT_EQ(renderer.CachedScaledImages(), held + 1);
        for (GameObject* object : sprites) Object::Destroy(object);
        Frame();  // gone by the next frame
        Frame();  // and their image, drawn in a few frames only, with the frame after
        camera->SetOrthographicSize(2.4f);
    }
}

// A sprite growing by a pixel every few frames (a cloud of the world map): each size gets its image
// once it was asked for in two frames running, and goes as soon as the sprite has grown past it, so
// the sizes left behind do not fill the budget; the size it settles at stays after its last frame
// for a while, and then goes too.
TEST_F(SoftwareImageCacheTest, ASpriteGrowingSlowlyKeepsNoImagesOfTheSizesItLeftBehind) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    SpriteRenderer& cloud = Add(crate->GetSprite("crate"), {0.3f, 0.2f, 0}, {0.6f, 0.6f, 1});
    constexpr int Sizes = 8;
    for (int step = 0; step < Sizes; ++step) {
        SCOPED_TRACE("size " + std::to_string(step));
        // Two or three pixels larger each step (the crate is 64 pixels a side at scale 1), three frames each.
        cloud.GetTransform().SetLocalScale({0.6f + 0.037f * static_cast<float>(step), 0.6f, 1});
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            EXPECT_LE(renderer.CachedScaledImages(), 1) << "frame " << frame;
        }
        EXPECT_EQ(renderer.ScaledImagesMade(), static_cast<std::uint64_t>(step + 1));
        EXPECT_EQ(renderer.ScaledImagesFreed(), static_cast<std::uint64_t>(step)) << "the size before goes";
    }
    // It settles: its image stays while it is drawn, and for a while after it has gone out of sight.
    for (std::uint32_t i = 0; i < SdlRenderer::SettledFrames; ++i) Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), 1);
    cloud.GetGameObject().SetActive(false);
    for (std::uint64_t i = 0; i < SdlRenderer::UnusedFramesBeforeScaledRelease; ++i) Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), 1);
    Frame();
    Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), 0);
    EXPECT_EQ(renderer.ScaledImagesMade(), static_cast<std::uint64_t>(Sizes));
    EXPECT_EQ(renderer.ScaledImagesFreed(), static_cast<std::uint64_t>(Sizes));
}

// A mirrored, faded sprite drifting by parts of a pixel every frame (an island's cloud in the wind):
// SDL cuts a mirrored quad to the whole pixels its corners fall in, so the sprite is drawn a pixel
// wider or narrower, taller or shorter, for a frame or two every so often, and the same pixels at
// every place of one cut. It keeps one image of each cut it comes back to (four), not one a frame,
// and the frames drawn from them match SDL's own.
TEST_F(SoftwareImageCacheTest, AMirroredSpriteDriftingKeepsAnImageOfEachCut) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    // 108.8 pixels wide and 83.2 high: mostly cut to 109 x 83.
    SpriteRenderer& cloud = Add(crate->GetSprite("crate"), {-1.3f, 0.4f, 0}, {-1.7f, 1.3f, 1});
    cloud.SetColor(Color(1, 1, 1, 0.74f));
    // About 0.37 pixels a frame across and 0.23 down.
    auto drift = [&](int frame) {
        cloud.GetTransform().SetPosition(
            {-1.3f + 0.0037f * static_cast<float>(frame), 0.4f - 0.0023f * static_cast<float>(frame), 0});
    };
    int frame = 0;
    for (; frame < 60; ++frame) {
        drift(frame);
        Frame();
        EXPECT_LE(renderer.CachedScaledImages(), 4) << "frame " << frame;
    }
    EXPECT_EQ(renderer.ScaledImagesMade(), 4u);
    EXPECT_EQ(renderer.ScaledImagesFreed(), 0u);
    // SDL's own frame of each place, then the one drawn from the images.
    for (; frame < 90; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        drift(frame);
        const auto [reference, drawn] = ReferenceThenCachedFrame();
        ASSERT_TRUE(reference && drawn);
        EXPECT_EQ(PixelsApart(*reference, *drawn), 0);
    }
    EXPECT_EQ(renderer.ScaledImagesMade(), 4u);
    EXPECT_EQ(renderer.ScaledImagesFreed(), 0u);
}

// A flat colour stretched over the view (one white texel tinted: the dimmed sky of a rainy island),
// over a sprite, while the camera zooms so the quad has a new size every frame: filled in every frame
// as SDL fills, with no image of it made, and every frame matches SDL's own drawing of the texel
// scaled. An opaque one and a texel of a larger point-filtered picture likewise.
TEST_F(SoftwareImageCacheTest, AFlatColourOverTheViewIsFilledNotScaled) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    Add(crate->GetSprite("crate"), {0.4f, 0.1f, 0}, {2.3f, 2.3f, 1});
    auto white = std::make_unique<Texture2D>(1, 1, "white");
    white->SetPixels(std::vector<Color32>{{255, 255, 255, 255}});
    white->Apply();
    const std::unique_ptr<Sprite> texel = Sprite::Create(white.get(), {0.5f, 0.5f}, 1);
    // Two texels of a point-filtered picture: the quad shows only its second.
    auto pair = std::make_unique<Texture2D>(2, 1, "pair");
    pair->SetPixels(std::vector<Color32>{{255, 0, 0, 255}, {40, 200, 90, 255}});
    pair->SetFilter(FilterMode::Point);
    pair->Apply();
    const std::unique_ptr<Sprite> second = Sprite::Create(pair.get(), Rect{1, 0, 1, 1}, {0.5f, 0.5f}, 1);
    struct Case {
        const char* name;
        const Sprite* sprite;
        Color colour;
    };
    const Case cases[] = {{"a dimmed sky", texel.get(), Color(0.16f, 0.2f, 0.32f, 0.3f)},
                          {"an opaque shade", texel.get(), Color(0.5f, 0.45f, 0.3f, 1)},
                          {"a point-filtered texel, faded", second.get(), Color(1, 1, 1, 0.55f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer& shade = Add(c.sprite, {0.2f, -0.1f, -1}, {7.2f, 5.1f, 1});
        shade.SetColor(c.colour);
        float size = 2.4f;
        for (int frame = 0; frame < 4; ++frame) {
            size *= 0.93f;
            camera->SetOrthographicSize(size);
            const auto [reference, drawn] = ReferenceThenCachedFrame();
            ASSERT_TRUE(reference && drawn);
            EXPECT_EQ(renderer.FlatFillsLastFrame(), 1) << "frame " << frame;
            EXPECT_EQ(PixelsApart(*reference, *drawn), 0) << "frame " << frame;
        }
        // The crate's sizes are shared by no other sprite and zoom away: none made; the shade never.
        EXPECT_EQ(renderer.ScaledImagesMade(), 0u);
        Object::Destroy(&shade.GetGameObject());
        camera->SetOrthographicSize(2.4f);
        Frame();
    }
}

// The images stay within their budget in bytes (the least recently drawn make room, the frame looks
// the same from SDL's own copies), and what goes unused is released a bounded number a frame.
TEST_F(SoftwareImageCacheTest, ImagesStayWithinTheirBudgetAndAreReleasedAFewAFrame) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    // Crates of 48 different sizes (14 to 108 pixels a side) across the screen.
    constexpr int Count = 48;
    static_assert(Count > SdlRenderer::MaximumFreesPerFrame);
    std::vector<GameObject*> crates;
    for (int i = 0; i < Count; ++i) {
        const float scale = 0.22f + 0.02f * static_cast<float>(i);
        crates.push_back(&Add(crate->GetSprite("crate"),
                              {-2.9f + 0.12f * static_cast<float>(i), 1.2f - 0.8f * static_cast<float>(i % 4), 0},
                              {scale, scale, 1})
                              .GetGameObject());
    }
    renderer.SetImageCaches(false);
    const std::optional<PixelImage> reference = Frame();
    renderer.SetImageCaches(true);
    const std::int64_t budget = 20000;  // a few of the crates' images
    renderer.SetImageCacheBytes(budget);
    std::optional<PixelImage> frame;
    for (int i = 0; i < 4; ++i) {
        frame = Frame();
        EXPECT_LE(renderer.ScaledImageBytes(), budget);
    }
    EXPECT_GT(renderer.CachedScaledImages(), 0);
    EXPECT_LT(renderer.CachedScaledImages(), Count) << "the budget holds only some";
    ASSERT_TRUE(reference && frame);
    EXPECT_EQ(PixelsApart(*reference, *frame), 0);

    // With room for all, every crate gets its image and keeps its size until it counts as settled;
    // then they all go out of sight at once.
    renderer.SetImageCacheBytes(SdlRenderer::DefaultImageCacheBytes);
    for (std::uint32_t i = 0; i <= SdlRenderer::SettledFrames; ++i) Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), Count);
    for (GameObject* object : crates) object->SetActive(false);
    // They go once unused for long enough, a bounded number a frame: over more than one frame.
    int releasing = 0;
    for (std::uint64_t i = 0; i <= SdlRenderer::UnusedFramesBeforeScaledRelease + 10; ++i) {
        const int before = renderer.CachedScaledImages();
        Frame();
        EXPECT_LE(renderer.FreesLastFrame(), SdlRenderer::MaximumFreesPerFrame);
        EXPECT_LE(before - renderer.CachedScaledImages(), SdlRenderer::MaximumFreesPerFrame);
        if (renderer.CachedScaledImages() < before) {
            EXPECT_GT(i, SdlRenderer::UnusedFramesBeforeScaledRelease - 2) << "released before they were unused long enough";
            ++releasing;
        }
    }
    EXPECT_EQ(renderer.CachedScaledImages(), 0);
    EXPECT_GE(releasing, 2) << "all released in one frame";
}

// A zoom settling over more sprites of new sizes than a frame makes images for: each frame makes its
// share and SDL draws the others, so the frames look the same as SDL's own copies all along.
TEST_F(SoftwareImageCacheTest, AFrameMakesABoundedNumberOfImagesAndTheOthersFollow) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    constexpr int Count = SdlRenderer::MaximumImagesMadePerFrame * 2 + 10;  // sizes of 6 to 183 pixels a side
    for (int i = 0; i < Count; ++i) {
        const float scale = 0.1f + 0.02f * static_cast<float>(i);
        Add(crate->GetSprite("crate"), {-3.0f + 0.04f * static_cast<float>(i), 1.8f - 0.9f * static_cast<float>(i % 5), 0},
            {scale, scale, 1});
    }
    renderer.SetImageCaches(false);
    const std::optional<PixelImage> reference = Frame();
    renderer.SetImageCaches(true);
    const std::vector<int> made = {0, SdlRenderer::MaximumImagesMadePerFrame, SdlRenderer::MaximumImagesMadePerFrame, 10, 0};
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        const std::optional<PixelImage> frame = Frame();
        EXPECT_EQ(renderer.ImagesMadeLastFrame(), made[i]);
        ASSERT_TRUE(reference && frame);
        EXPECT_EQ(PixelsApart(*reference, *frame), 0);
    }
    EXPECT_EQ(renderer.CachedScaledImages(), Count);
}

// A steady view draws from the images alone: SDL's uploads of the textures (and the whole texture's
// encoded copy a one to one quad is first copied from) are made while they are drawn from and
// released once they have not been for a while, and a size that keeps changing (a zoom
// under way) is drawn by SDL from an upload again.
TEST_F(SoftwareImageCacheTest, ASteadyViewKeepsNoUploadOfItsTextures) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    Add(crate->GetSprite("crate"), {-1.5f, 0.5f, 0}, {0.6f, 0.6f, 1});
    Add(crate->GetSprite("crate"), {0.2f, 0.4f, 0}, {1, 1, 1});  // one to one
    SpriteRenderer& tinted = Add(crate->GetSprite("crate"), {1.8f, -0.6f, 0}, {1.3f, 0.9f, 1});
    tinted.SetColor(Color(1, 0.5f, 0.5f, 0.8f));
    // Every size asked for once: no image made yet, and no upload either: each quad is copied from
    // its pixels made for that copy alone.
    const std::optional<PixelImage> first = Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), 0);
    EXPECT_EQ(renderer.CachedTextures(), 0) << "the first frame of a size uploads nothing";
    Frame();
    EXPECT_EQ(renderer.CachedScaledImages(), 3);
    const std::optional<PixelImage> steady = Frame();
    EXPECT_EQ(renderer.CachedTextures(), 0) << "the images serve every quad";
    ASSERT_TRUE(first && steady);
    EXPECT_EQ(PixelsApart(*first, *steady), 0);

    // A crate growing frame by frame gets no image and no upload.
    SpriteRenderer& growing = Add(crate->GetSprite("crate"), {-1.6f, -1.4f, 0}, {0.5f, 0.5f, 1});
    for (int i = 1; i <= 3; ++i) {
        growing.GetTransform().SetLocalScale({0.5f + 0.07f * static_cast<float>(i), 0.5f, 1});
        Frame();
        EXPECT_EQ(renderer.ImagesMadeLastFrame(), 0) << "frame " << i << " of the zoom";
        EXPECT_EQ(renderer.CachedTextures(), 0) << "frame " << i << " of the zoom";
    }
    // A mirrored one is drawn by SDL from the texture until its image is made: uploaded then.
    Add(crate->GetSprite("crate"), {1.5f, 1.2f, 0}, {-0.8f, 0.8f, 1});
    Frame();
    EXPECT_EQ(renderer.CachedTextures(), 1);
}

TEST_F(SoftwareImageCacheTest, ImagesKeepTheirVisiblePixelsAndBakeSteadyTints) {
    ASSERT_TRUE(started);
    std::unique_ptr<Texture2D> framed = FramedBlock();
    std::unique_ptr<Sprite> sprite = Sprite::Create(framed.get(), {0.5f, 0.5f}, 100);
    // Grown 1.5 times (60 x 60 on the screen, 30 x 15 of it visible), one tinted, one plain; and one
    // drawn one to one, tinted.
    SpriteRenderer& tinted = Add(sprite.get(), {-1.5f, 0.5f, 0}, {1.5f, 1.5f, 1});
    tinted.SetColor(Color(1, 0.5f, 0.25f, 0.8f));
    Add(sprite.get(), {0, 0.5f, 0}, {1.5f, 1.5f, 1});
    Add(sprite.get(), {1.5f, -1.0f, 0}, {1, 1, 1}).SetColor(Color(0.5f, 1, 1, 1));
    SdlRenderer& renderer = *backend.GetRenderer();
    renderer.SetImageCaches(false);
    const std::optional<PixelImage> reference = Frame();
    renderer.SetImageCaches(true);
    Frame();
    const std::optional<PixelImage> cached = Frame();
    ASSERT_TRUE(reference && cached);
    EXPECT_EQ(PixelsApart(*reference, *cached), 0);
    // The plain and the tinted scaled quad, and the tinted one to one quad, each have an image of
    // their visible pixels only (about 30 x 15 and 20 x 10, not 60 x 60 and 40 x 40).
    EXPECT_EQ(renderer.CachedScaledImages(), 3);
    EXPECT_GT(renderer.ScaledImagePixels(), 2 * 28 * 13 + 18 * 8);
    EXPECT_LT(renderer.ScaledImagePixels(), 2 * 32 * 17 + 22 * 12);

    // A fade under way (a new alpha every frame) makes no image: SDL draws the quad meanwhile.
    const std::uint64_t made = renderer.ScaledImagesMade();
    for (int i = 0; i < 5; ++i) {
        tinted.SetColor(Color(1, 0.5f, 0.25f, 0.7f - 0.1f * static_cast<float>(i)));
        Frame();
    }
    EXPECT_EQ(renderer.ScaledImagesMade(), made);
    const auto [fadingReference, fading] = ReferenceThenCachedFrame();
    ASSERT_TRUE(fadingReference && fading);
    EXPECT_EQ(PixelsApart(*fadingReference, *fading), 0);
    // Once the fade settles its tint gets an image too, and the frame still matches SDL's.
    Frame();
    const std::optional<PixelImage> settled = Frame();
    ASSERT_TRUE(settled);
    EXPECT_EQ(renderer.ScaledImagesMade(), made + 1);
    EXPECT_EQ(PixelsApart(*fadingReference, *settled), 0);
}

// A picture without a transparent pixel (an island's sea) zooming, a new size every frame, over a
// crate: its quad is copied over what lies under it instead of blended, and the frame is SDL's own.
// A picture with one transparent pixel, or faded, is still blended (the crate shows through).
TEST_F(SoftwareImageCacheTest, AnOpaquePictureZoomingIsCopiedWithoutBlending) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(crate);
    SdlRenderer& renderer = *backend.GetRenderer();
    struct Case {
        const char* name;
        bool hole;    // one pixel in its middle transparent
        float alpha;  // the sprite's tint
        int plainCopies;  // the crate's (a picture with no transparent pixel too) and the picture's
    };
    const Case cases[] = {{"opaque", false, 1, 2}, {"one transparent pixel", true, 1, 1}, {"faded", false, 0.6f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D picture(32, 32, "sea");
        std::vector<Color32> pixels;
        for (int i = 0; i < 32 * 32; ++i)
            pixels.push_back(Color32{static_cast<std::uint8_t>(8 * (i % 32)), 120, static_cast<std::uint8_t>(8 * (i / 32)), 255});
        if (c.hole) pixels[16 * 32 + 16] = Color32{0, 0, 0, 0};
        picture.SetPixels(pixels);
        picture.Apply();
        const std::unique_ptr<Sprite> sprite = Sprite::Create(&picture, {0.5f, 0.5f}, 100);
        GameObject& under = Add(crate->GetSprite("crate"), {0, 0, 0}, {1.3f, 1.3f, 1}).GetGameObject();
        SpriteRenderer& sea = Add(sprite.get(), {0.05f, 0.03f, 0}, {4.3f, 4.3f, 1});
        sea.SetSortingOrder(1);
        sea.SetColor(Color(1, 1, 1, c.alpha));
        float size = 2.4f;
        for (int frame = 0; frame < 3; ++frame) {
            size *= 1.07f;
            camera->SetOrthographicSize(size);
            const auto [reference, zooming] = ReferenceThenCachedFrame();
            EXPECT_EQ(renderer.PlainCopiesLastFrame(), c.plainCopies) << "zoom frame " << frame;
            ASSERT_TRUE(reference && zooming);
            EXPECT_EQ(PixelsApart(*reference, *zooming), 0) << "zoom frame " << frame;
        }
        Object::Destroy(&under);
        Object::Destroy(&sea.GetGameObject());
        Frame();
        camera->SetOrthographicSize(2.4f);
    }
}

}  // namespace
