// A camera drawing a small scene into a render texture shown by an interface image: the texture is
// made once at the screen's size of that moment (within 16 MB) and released with its owner; the
// camera draws into the texture, not onto the screen; pointer down, up and click on the image reach
// the scene's object under the same point through a scaled, offset or mirrored image; and the software
// renderer draws the scene into the texture's texels.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/events/CameraImageInput.h"
#include "engine/events/EventSystem.h"
#include "engine/events/GraphicRaycaster.h"
#include "engine/events/PointerEventData.h"
#include "engine/events/PointerInput.h"
#include "engine/events/StandaloneInputModule.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraTexture.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Far from the screen's world, as a view's small scene stands.
constexpr Vector3 ScenePlace{5000, 0, 0};

// Records the pointer events that reach its object, with the scene point of each.
class Tappable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    explicit Tappable(std::vector<std::string>& journal) : _journal(journal) {}
    void OnPointerDown(PointerEventData& data) override { Note("down", data); }
    void OnPointerUp(PointerEventData& data) override { Note("up", data); }
    void OnPointerClick(PointerEventData& data) override { Note("click", data); }
    Vector3 lastWorld;

private:
    void Note(const char* what, const PointerEventData& data) {
        _journal.push_back(GetGameObject().Name() + "." + what);
        if (data.PointerCurrentRaycast.IsValid() || data.PointerCurrentRaycast.GetGameObject() != nullptr)
            lastWorld = data.PointerCurrentRaycast.WorldPosition;
    }
    std::vector<std::string>& _journal;
};

std::unique_ptr<Texture2D> WhiteTexture() {
    auto texture = std::make_unique<Texture2D>(8, 8, "white");
    std::vector<Color32> texels(64, Color32{255, 255, 255, 255});
    texture->SetPixels(texels);
    texture->Apply();
    return texture;
}

class RenderTextureTest : public ::testing::Test {
protected:
    // The scene: an orthographic camera 2.4 units high from the centre (720 texture pixels: 150 a unit)
    // over two boxes, "Left" and "Right", each 2 units wide, 1 unit either side of the centre.
    void BuildScene() {
        GameObject& cameraObject = GameObject::Create("SceneCamera");
        cameraObject.GetTransform().SetPosition({ScenePlace.x, ScenePlace.y, -10});
        camera = &cameraObject.AddComponent<Camera>();
        camera->SetOrthographicSize(2.4f);
        camera->SetBackgroundColor(Color(0, 0, 0, 0));
        cameraTexture = &cameraObject.AddComponent<CameraTexture>();
        texture = WhiteTexture();
        sprite = Sprite::Create(texture.get(), {0.5f, 0.5f}, 4);  // 2 x 2 units
        for (const char* name : {"Left", "Right"}) {
            GameObject& box = GameObject::Create(name);
            const float x = std::string(name) == "Left" ? -1.0f : 1.0f;
            box.GetTransform().SetPosition({ScenePlace.x + x, ScenePlace.y, 0});
            box.AddComponent<BoxCollider2D>().SetSize({1.9f, 1.9f});
            box.AddComponent<SpriteRenderer>().SetSprite(sprite.get());
            box.AddComponent<Tappable>(journal);
        }
    }

    // The interface: an event system and a canvas with the image showing the texture.
    Image& BuildImage(Vector2 position, Vector2 size, Vector3 scale) {
        GameObject& systemObject = GameObject::Create("events");
        systemObject.AddComponent<EventSystem>();
        systemObject.AddComponent<StandaloneInputModule>();
        GameObject& canvasObject = GameObject::Create("canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<GraphicRaycaster>();
        GameObject& imageObject = GameObject::Create("SceneImage", canvasObject.GetTransform());
        auto& rect = imageObject.AddComponent<RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        rect.SetLocalScale(scale);
        Image& image = imageObject.AddComponent<Image>();
        image.SetSprite(&cameraTexture->TextureSprite());
        imageObject.AddComponent<CameraImageInput>().SetCamera(camera);
        return image;
    }

    void Tap(Vector2 at) {
        PointerInput::ReportMouseButton(0, true, at);
        harness.Step();
        PointerInput::ReportMouseButton(0, false, at);
        harness.Step();
    }

    engine::testing::Harness harness;
    Camera* camera = nullptr;
    CameraTexture* cameraTexture = nullptr;
    std::unique_ptr<Texture2D> texture;
    std::unique_ptr<Sprite> sprite;
    std::vector<std::string> journal;
};

TEST(RenderTextureBudget, ScreenSizesWithinSixteenMegabytesKeepTheirSizeLargerOnesShrinkInProportion) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;  // -1: shrunk, checked by budget and proportion
    };
    const Case cases[] = {
        {1280, 720, 1280, 720},
        {2048, 2048, 2048, 2048},  // exactly 16 MB
        {1, 1, 1, 1},
        {2960, 1440, -1, -1},  // 17 MB: a tall phone's screen
        {8192, 4096, -1, -1},
        {100000, 1, 100000, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<RenderTexture> made = RenderTexture::Create(c.width, c.height);
        ASSERT_NE(made, nullptr);
        EXPECT_LE(made->Bytes(), RenderTexture::MaximumBytes) << c.width << " x " << c.height;
        if (c.expectedWidth > 0) {
            EXPECT_EQ(made->Width(), c.expectedWidth);
            EXPECT_EQ(made->Height(), c.expectedHeight);
        } else {
            // Shrunk by one factor: the proportion holds, and the budget is nearly used.
            EXPECT_NEAR(static_cast<double>(made->Width()) / made->Height(),
                        static_cast<double>(c.width) / c.height, 0.01) << c.width << " x " << c.height;
            EXPECT_LT(made->Width(), c.width);
            EXPECT_GT(made->Bytes(), RenderTexture::MaximumBytes * 99 / 100);
        }
    }
    EXPECT_EQ(RenderTexture::Create(0, 720), nullptr);
    EXPECT_EQ(RenderTexture::Create(1280, -1), nullptr);
}

TEST_F(RenderTextureTest, MadeOnceAtTheScreenSizeOfThatMomentAndReleasedWithItsOwner) {
    Screen::SetResolution(960, 540);
    const std::uint64_t madeBefore = RenderTexture::Made();
    const int aliveBefore = RenderTexture::Alive();
    BuildScene();
    EXPECT_FALSE(cameraTexture->HasTexture());
    EXPECT_EQ(camera->TargetTexture(), nullptr);
    RenderTexture& first = cameraTexture->Texture();
    EXPECT_EQ(first.Width(), 960);
    EXPECT_EQ(first.Height(), 540);
    EXPECT_EQ(camera->TargetTexture(), &first);
    // Later uses, a screen that changed size and frames drawn keep the one texture.
    Screen::SetResolution(1280, 720);
    harness.Step(3);
    EXPECT_EQ(&cameraTexture->Texture(), &first);
    EXPECT_EQ(cameraTexture->TextureSprite().GetTexture(), &first);
    EXPECT_EQ(first.Width(), 960);
    EXPECT_EQ(RenderTexture::Made(), madeBefore + 1);
    EXPECT_EQ(RenderTexture::Alive(), aliveBefore + 1);
    EXPECT_GE(RenderTexture::AliveBytes(), 960 * 540 * 4);

    // The owner goes: the texture goes, and a camera left behind no longer points at it.
    Object::Destroy(*cameraTexture);
    harness.Step();
    EXPECT_EQ(RenderTexture::Alive(), aliveBefore);
    EXPECT_EQ(camera->TargetTexture(), nullptr);

    // A new owner on another object (the view made again) makes one more, at the screen's size now.
    GameObject& other = GameObject::Create("OtherCamera");
    other.AddComponent<Camera>();
    auto& again = other.AddComponent<CameraTexture>();
    EXPECT_EQ(again.Texture().Width(), 1280);
    EXPECT_EQ(RenderTexture::Made(), madeBefore + 2);
    Object::Destroy(other);
    harness.Step();
    EXPECT_EQ(RenderTexture::Alive(), aliveBefore);
}

TEST_F(RenderTextureTest, ATargetCameraDrawsIntoItsTextureNotOntoTheScreen) {
    BuildScene();
    GameObject& screenCameraObject = GameObject::Create("ScreenCamera");
    screenCameraObject.GetTransform().SetPosition({0, 0, -10});
    Camera& screenCamera = screenCameraObject.AddComponent<Camera>();
    screenCamera.SetDepth(5);  // drawn after the scene camera were it a screen camera
    cameraTexture->Texture();
    harness.Step();
    EXPECT_EQ(Camera::Main(), &screenCamera);
    std::vector<Camera*> screens;
    Camera::LiveCameras(screens);
    EXPECT_EQ(screens, std::vector<Camera*>{&screenCamera});

    RenderPipeline pipeline;
    DrawList screenList;
    pipeline.Build(screenList, 1280, 720);
    EXPECT_EQ(screenList.Primitives(), 0);  // the boxes stand where only the scene camera looks
    ASSERT_EQ(pipeline.TargetPasses().size(), 1u);
    const RenderPipeline::TargetPass& pass = pipeline.TargetPasses()[0];
    EXPECT_EQ(pass.Target, &cameraTexture->Texture());
    EXPECT_EQ(pass.List.Primitives(), 2);
    EXPECT_EQ(pass.List.ScreenWidth(), 1280);
    // The left box in texture pixels: 150 a unit, centred 150 left of the middle.
    const DrawVertex& topLeft = pass.List.Vertices()[0];
    EXPECT_NEAR(topLeft.X, 640 - 150 - 150, 0.5f);
    EXPECT_NEAR(topLeft.Y, 360 - 150, 0.5f);

    // Without a target it is a screen camera again.
    camera->SetTargetTexture(nullptr);
    pipeline.Build(screenList, 1280, 720);
    EXPECT_EQ(pipeline.TargetPasses().size(), 0u);
}

TEST_F(RenderTextureTest, TapsOnTheImageReachTheSceneObjectUnderTheSamePoint) {
    struct Case {
        const char* name;
        Vector2 position;  // the image's centre from the screen's centre
        Vector2 size;
        Vector3 scale;
        Vector2 tap;  // from the screen's centre
        std::vector<std::string> expected;
    };
    // The image shows the whole 1280 x 720 texture: the boxes cover its middle, left and right of
    // the centre, each 300 texture pixels wide.
    const Case cases[] = {
        {"full size, left box", {0, 0}, {1280, 720}, {1, 1, 1}, {-150, 0}, {"Left.down", "Left.up", "Left.click"}},
        {"full size, right box", {0, 0}, {1280, 720}, {1, 1, 1}, {150, 0}, {"Right.down", "Right.up", "Right.click"}},
        {"full size, between the boxes", {0, 0}, {1280, 720}, {1, 1, 1}, {0, 0}, {}},
        {"half size, offset", {200, -100}, {640, 360}, {1, 1, 1}, {200 - 75, -100}, {"Left.down", "Left.up", "Left.click"}},
        {"half size, offset, right box", {200, -100}, {640, 360}, {1, 1, 1}, {200 + 75, -100}, {"Right.down", "Right.up", "Right.click"}},
        {"half size, offset, where the full one had the box", {200, -100}, {640, 360}, {1, 1, 1}, {-150, 0}, {}},
        {"scaled down by the transform", {-300, 150}, {1280, 720}, {0.25f, 0.25f, 1}, {-300 + 37, 150}, {"Right.down", "Right.up", "Right.click"}},
        {"mirrored", {0, 0}, {1280, 720}, {-1, 1, 1}, {-150, 0}, {"Right.down", "Right.up", "Right.click"}},
    };
    BuildScene();
    cameraTexture->Texture();
    Image& image = BuildImage({0, 0}, {1280, 720}, {1, 1, 1});
    auto* rect = RectTransform::Of(image.GetTransform());
    harness.Step();
    for (const Case& c : cases) {
        rect->SetAnchoredPosition(c.position);
        rect->SetSizeDelta(c.size);
        rect->SetLocalScale(c.scale);
        harness.Step();
        journal.clear();
        Tap({640 + c.tap.x, 360 + c.tap.y});
        EXPECT_EQ(journal, c.expected) << c.name;
    }
}

TEST_F(RenderTextureTest, ASceneHandlerHearsWhereThePointerMetTheSceneAndAPressMovedOffDoesNotClick) {
    BuildScene();
    cameraTexture->Texture();
    Image& image = BuildImage({0, 0}, {640, 360}, {1, 1, 1});
    harness.Step();
    auto& input = *image.GetGameObject().GetComponent<CameraImageInput>();
    Canvas::ForceUpdateCanvases();
    // 640 x 360 over 1280 x 720 texture pixels: a screen pixel is two texture pixels.
    const std::optional<Vector2> pixel = input.ToCameraPixels({640 - 50, 360 + 20});
    ASSERT_TRUE(pixel.has_value());
    EXPECT_NEAR(pixel->x, 640 - 100, 0.01f);
    EXPECT_NEAR(pixel->y, 360 + 40, 0.01f);
    EXPECT_FALSE(input.ToCameraPixels({640 + 321, 360}).has_value());

    Tap({640 - 75, 360 + 30});  // 150 texture pixels (one unit) left, 60 (0.4 units) up
    const auto* left = GameObject::Find("Left")->GetComponent<Tappable>();
    EXPECT_NEAR(left->lastWorld.x, ScenePlace.x - 1.0f, 0.01f);
    EXPECT_NEAR(left->lastWorld.y, ScenePlace.y + 0.4f, 0.01f);

    // Pressed on the left box, released over the right one: the left hears its up, nobody a click.
    journal.clear();
    PointerInput::ReportMouseButton(0, true, {640 - 75, 360});
    harness.Step();
    PointerInput::ReportMouseButton(0, false, {640 + 75, 360});
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"Left.down", "Left.up"}));
}

TEST(RenderTextureDrawing, TheSoftwareRendererDrawsTheSceneIntoTheTexels) {
    engine::testing::Harness harness;
    Sdl2Backend backend{true};
    BackendOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 180;
    ASSERT_TRUE(backend.Initialize(options));
    GameObject& cameraObject = GameObject::Create("SceneCamera");
    cameraObject.GetTransform().SetPosition({ScenePlace.x, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(0.9f);  // 100 texture pixels a unit
    camera.SetBackgroundColor(Color(0, 0, 0, 0));
    auto& owner = cameraObject.AddComponent<CameraTexture>();
    RenderTexture& target = owner.Texture();
    ASSERT_EQ(target.Width(), 320);
    auto red = std::make_unique<Texture2D>(4, 4, "red");
    red->SetPixels(std::vector<Color32>(16, Color32{230, 20, 30, 255}));
    red->Apply();
    auto redSprite = Sprite::Create(red.get(), {0.5f, 0.5f}, 4);  // 1 x 1 unit
    GameObject& box = GameObject::Create("Box");
    box.GetTransform().SetPosition({ScenePlace.x, 0, 0});
    box.AddComponent<SpriteRenderer>().SetSprite(redSprite.get());
    const std::uint64_t version = target.Version();
    harness.Advance(1.0 / 60);
    Engine::RunFrame(&backend);
    EXPECT_GT(target.Version(), version);
    EXPECT_EQ(backend.GetRenderer()->TargetRenderers(), 1);
    const Color32 centre = target.GetPixel(160, 90);
    EXPECT_EQ(centre.r, 230);
    EXPECT_EQ(centre.g, 20);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(target.GetPixel(5, 5).a, 0);  // cleared to the camera's transparent background
    // The screen did not draw the box: its own camera is absent, so it stays black.
    const std::optional<PixelImage> frame = backend.ReadFrame();
    ASSERT_TRUE(frame.has_value());
    const Color32 screenCentre = frame->Pixels[static_cast<std::size_t>(90 * frame->Width + 160)];
    EXPECT_EQ(screenCentre.r, 0);

    // The texture goes (at the end of the frame): the frame after draws nothing into it and its
    // renderer is let go.
    Object::Destroy(owner);
    for (int frame = 0; frame < 2; ++frame) {
        harness.Advance(1.0 / 60);
        Engine::RunFrame(&backend);
    }
    EXPECT_EQ(backend.GetRenderer()->TargetRenderers(), 0);
    backend.Shutdown();
}

}  // namespace
