// The world side of rendering without a window: textures, sprites and atlases from the content
// folder, the orthographic camera's conversions, the draw order of sprite renderers, mirroring,
// culling, sorting layers and the picking shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PolygonCollider2D.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class RenderModelTest : public ::testing::Test {
protected:
    // A camera showing 10 units of height on the harness's 1280 x 720 screen (72 pixels per unit).
    Camera& MakeCamera() {
        GameObject& object = GameObject::Create("camera");
        object.GetTransform().SetPosition({0, 0, -10});
        return object.AddComponent<Camera>();
    }

    engine::testing::Harness harness;
};

TEST_F(RenderModelTest, AtlasCutsNamedSpritesFromItsImage) {
    auto atlas = SpriteAtlas::Load("sprites/test/gems");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetTexture().Width(), 128);
    EXPECT_EQ(atlas->GetTexture().Height(), 32);
    ASSERT_EQ(atlas->SpriteCount(), 4u);
    const Sprite* topaz = atlas->GetSprite("topaz");
    ASSERT_NE(topaz, nullptr);
    EXPECT_EQ(topaz->TextureRect(), Rect(96, 0, 32, 32));
    EXPECT_EQ(topaz->Pivot(), Vector2(0.5f, 0));
    EXPECT_EQ(topaz->UV(), Rect(0.75f, 0, 0.25f, 1));
    EXPECT_EQ(topaz->Bounds(), Rect(-0.16f, 0, 0.32f, 0.32f));  // 100 pixels per unit, pivot at the bottom
    EXPECT_EQ(atlas->GetSprite("diamond"), nullptr);
    // The sapphire's centre pixel is blue, a corner transparent.
    const Color32 centre = atlas->GetTexture().GetPixel(80, 16);
    EXPECT_GT(centre.b, 200);
    EXPECT_EQ(atlas->GetTexture().GetPixel(64, 0).a, 0);
}

TEST_F(RenderModelTest, ImageWithoutDescriptionIsOneSpriteAndMissingAssetsAreNone) {
    auto crate = SpriteAtlas::Load("sprites/test/crate.png");
    ASSERT_NE(crate, nullptr);
    ASSERT_EQ(crate->SpriteCount(), 1u);
    EXPECT_EQ(crate->GetSpriteAt(0).Name(), "crate");
    EXPECT_EQ(crate->GetSpriteAt(0).Size(), Vector2(64, 64));
    harness.Log().Clear();
    EXPECT_EQ(SpriteAtlas::Load("sprites/test/nothing"), nullptr);
    EXPECT_TRUE(harness.Log().Contains(LogType::Warning, "sprites/test/nothing"));
    EXPECT_EQ(Texture2D::Load("../outside"), nullptr);  // asset paths stay inside the content folder
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Texture2D::FromEncoded(garbage), nullptr);
}

// A loaded picture knows its size from the file's header and decodes its pixels once, when they are
// first asked for; one whose file no longer decodes then is drawn transparent, with a warning.
TEST_F(RenderModelTest, PicturesAreDecodedWhenTheirPixelsAreFirstAskedFor) {
    auto gems = Texture2D::Load("sprites/test/gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_FALSE(gems->Decoded());
    EXPECT_EQ(gems->Width(), 128);
    EXPECT_EQ(gems->Height(), 32);
    const auto file = Resources::Find("sprites/test/gems.png");
    ASSERT_TRUE(file);
    const std::optional<PixelImage> decoded = ImageCodec::Load(*file);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(gems->Pixels() == decoded->Pixels);
    EXPECT_TRUE(gems->Decoded());

    const std::filesystem::path root = Resources::ContentRoot();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kor5-render-model-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(*file, folder / "cut.png");
    Resources::SetContentRoot(folder);
    auto cut = Texture2D::Load("cut");
    Resources::SetContentRoot(root);
    ASSERT_NE(cut, nullptr);
    // The file loses all but its header before the pixels are asked for.
    std::filesystem::resize_file(folder / "cut.png", 40);
    harness.Log().Clear();
    EXPECT_EQ(cut->GetPixel(80, 16).a, 0);
    EXPECT_EQ(cut->Pixels().size(), 128u * 32u);
    EXPECT_TRUE(harness.Log().Contains(LogType::Warning, "cut"));
    std::filesystem::remove_all(folder);
}

TEST_F(RenderModelTest, SpritesRefuseRectanglesOutsideTheirTexture) {
    Texture2D texture(16, 16, "small");
    EXPECT_EQ(Sprite::Create(&texture, Rect(8, 8, 16, 4)), nullptr);
    EXPECT_EQ(Sprite::Create(&texture, Rect(0, 0, 0, 4)), nullptr);
    EXPECT_EQ(Sprite::Create(&texture, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 0), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
    EXPECT_NE(Sprite::Create(&texture, Rect(8, 8, 8, 8)), nullptr);
}

TEST_F(RenderModelTest, WrittenTexelsReachTheRendererAfterApply) {
    Texture2D texture(4, 2);
    const auto version = texture.Version();
    texture.SetPixel(3, 1, {10, 20, 30, 255});
    texture.SetPixel(9, 9, {1, 1, 1, 1});  // outside: ignored
    EXPECT_EQ(texture.Version(), version);
    texture.Apply();
    EXPECT_GT(texture.Version(), version);
    EXPECT_EQ(texture.GetPixel(3, 1), Color32(10, 20, 30, 255));
    EXPECT_EQ(texture.GetPixel(7, 5), Color32(10, 20, 30, 255));  // reads clamp to the edge
    Texture2D other(4, 2);
    EXPECT_NE(other.Id(), texture.Id());
}

TEST_F(RenderModelTest, CameraConvertsBetweenWorldAndScreen) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({2, 1, -10});
    ExpectNear(camera.WorldToScreenPoint({2, 1, 0}), {640, 360, 10});
    ExpectNear(camera.WorldToScreenPoint({3, 2, 0}), {712, 432, 10});
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {2 - 640.0f / 72, 1 - 5, 0});
    // A camera turned by 90 degrees counter-clockwise sees world +x below its centre.
    camera.GetTransform().SetLocalEulerAngles({0, 0, 90});
    ExpectNear(camera.WorldToScreenPoint({3, 1, 0}), {640, 288, 10});
    // Round trips, also through a viewport covering the screen's right half.
    camera.SetViewportRect({0.5f, 0, 0.5f, 1});
    const Vector3 world{-1.5f, 4.25f, 3};
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
    EXPECT_EQ(camera.PixelRect(), Rect(640, 0, 640, 720));
    EXPECT_FLOAT_EQ(camera.Aspect(), 640.0f / 720.0f);
}

// A perspective camera 10 units in front of the plane z = 0 with a 90 degree opening shows 20 units
// of height there (36 pixels per unit on the 720 pixel screen), 10 units at half the distance.
TEST_F(RenderModelTest, PerspectiveCameraShrinksWithDistanceAndConvertsBothWays) {
    Camera& camera = MakeCamera();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(90);
    camera.GetTransform().SetPosition({2, 1, -10});
    EXPECT_NEAR(camera.HalfHeightAt(10), 10.0f, 1e-4f);
    ExpectNear(camera.WorldToScreenPoint({2, 1, 0}), {640, 360, 10});
    ExpectNear(camera.WorldToScreenPoint({3, 2, 0}), {676, 396, 10});
    ExpectNear(camera.WorldToScreenPoint({3, 2, -5}), {712, 432, 5});  // nearer: twice as large
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 10}), {2 - 640.0f / 36, 1 - 10, 0});
    ExpectNear(camera.ScreenToWorldPoint({0, 0, 5}), {2 - 640.0f / 72, 1 - 5, -5});
    // Round trips at several depths, also turned and through half the screen.
    camera.GetTransform().SetLocalEulerAngles({0, 0, 30});
    camera.SetViewportRect({0.5f, 0, 0.5f, 1});
    for (const Vector3 world : {Vector3{-1.5f, 4.25f, 0}, Vector3{7, -3, 20}, Vector3{0, 0, -9}})
        ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world)), world);
    // At or behind the camera's depth nothing can be divided: the centre of the viewport.
    ExpectNear(camera.WorldToViewportPoint({5, 5, -10}), {0.5f, 0.5f, 0});
    ExpectNear(camera.WorldToViewportPoint({5, 5, -12}), {0.5f, 0.5f, -2});
}

TEST_F(RenderModelTest, PerspectiveCameraDrawsThePlaneItLooksAt) {
    Camera& camera = MakeCamera();
    camera.SetOrthographic(false);
    camera.SetFieldOfView(90);
    // The draw matrix agrees with the conversion on the plane (y down from the top).
    const Matrix4x4 toPixels = camera.WorldToPixelMatrix(720);
    for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{3, -2, 0}, Vector3{-8.5f, 6, 0}}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        const Vector3 pixel = toPixels.MultiplyPoint(world);
        EXPECT_NEAR(pixel.x, screen.x, 1e-2f);
        EXPECT_NEAR(pixel.y, 720 - screen.y, 1e-2f);
    }
    const Rect visible = camera.VisibleWorldRect();
    EXPECT_NEAR(visible.height, 20.0f, 1e-3f);
    EXPECT_NEAR(visible.width, 20.0f * 1280 / 720, 1e-3f);
    // Moving closer zooms in.
    camera.GetTransform().SetPosition({0, 0, -5});
    EXPECT_NEAR(camera.VisibleWorldRect().height, 10.0f, 1e-3f);
    // With the plane behind the camera nothing is visible or drawn.
    camera.GetTransform().SetPosition({0, 0, 3});
    EXPECT_EQ(camera.VisibleWorldRect().width, 0.0f);
    EXPECT_EQ(camera.WorldToPixelMatrix(720).MultiplyPoint({1, 1, 0}), Vector3(0, 0, 0));
    // The opening stays a real angle.
    camera.SetFieldOfView(0);
    EXPECT_EQ(camera.FieldOfView(), Camera::MinFieldOfView);
    camera.SetFieldOfView(400);
    EXPECT_EQ(camera.FieldOfView(), Camera::MaxFieldOfView);
    EXPECT_TRUE(MakeCamera().Orthographic());
}

TEST_F(RenderModelTest, MainCameraIsTheActiveOneOfLowestDepth) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& back = MakeCamera();
    Camera& front = MakeCamera();
    back.SetDepth(1);
    front.SetDepth(-1);
    EXPECT_EQ(Camera::Main(), &front);
    front.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &back);
}

// Sprite renderers drawn by the pipeline, identified by their tint's red channel.
class DrawOrderTest : public RenderModelTest {
protected:
    DrawOrderTest() : texture(8, 8, "white"), sprite(Sprite::Create(&texture, {0.5f, 0.5f}, 8)) { MakeCamera(); }

    SpriteRenderer& Add(std::uint8_t id, const char* layer, int order, float z, Vector3 position = {}) {
        GameObject& object = GameObject::Create("sprite");
        object.GetTransform().SetPosition({position.x, position.y, z});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite.get());
        renderer.SetSortingLayerName(layer);
        renderer.SetSortingOrder(order);
        renderer.SetColor(Color::FromColor32({id, 0, 0, 255}));
        return renderer;
    }

    std::vector<int> Drawn() {
        pipeline.Build(list, 1280, 720);
        std::vector<int> ids;
        for (const auto& command : list.Commands()) {
            if (command.Type != DrawCommand::Kind::Triangles) continue;
            for (std::uint32_t i = 0; i < command.IndexCount; i += 6) {
                ids.push_back(list.Vertices()[static_cast<std::size_t>(list.Indices()[command.FirstIndex + i])].Tint.r);
            }
        }
        return ids;
    }

    Texture2D texture;
    std::unique_ptr<Sprite> sprite;
    RenderPipeline pipeline;
    DrawList list;
};

TEST_F(DrawOrderTest, ByLayerThenOrderThenDepthThenHierarchy) {
    SortingLayer::SetLayers({"Background", "Default", "Front"});
    Add(1, "Front", -5, 0);
    Add(2, "Default", 3, 0);
    Add(3, "Default", 3, 2);  // farther: before 2
    Add(4, "Background", 9, 0);
    Add(5, "Default", -1, 0);
    Add(6, "Default", 3, 0);  // same keys as 2: after it, in hierarchy order
    EXPECT_EQ(Drawn(), (std::vector<int>{4, 5, 3, 2, 6, 1}));
}

TEST_F(DrawOrderTest, DisabledInactiveAndOffScreenRenderersAreNotDrawn) {
    Add(1, "Default", 0, 0);
    Add(2, "Default", 0, 0).SetEnabled(false);
    Add(3, "Default", 0, 0).GetGameObject().SetActive(false);
    Add(4, "Default", 0, 0, {20, 0, 0});    // far right of the view
    Add(5, "Default", 0, 0, {8.8f, 0, 0});  // its right half still shows
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 5}));
}

TEST_F(DrawOrderTest, TransformPlacesAndMirrorsTheQuad) {
    SpriteRenderer& renderer = Add(1, "Default", 0, 0, {1, 1, 0});
    Drawn();
    ASSERT_EQ(list.Vertices().size(), 4u);
    // One unit square at (1, 1): 72 pixels, the top-left corner first, y down on the screen.
    const DrawVertex topLeft = list.Vertices()[0];
    EXPECT_NEAR(topLeft.X, 640 + 72 * 0.5f, 1e-3f);
    EXPECT_NEAR(topLeft.Y, 360 - 72 * 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(topLeft.U, 0);
    renderer.GetTransform().SetLocalScale({-1, 1, 1});
    Drawn();
    // Mirrored: the left end of the quad now shows the texture's right edge.
    const DrawVertex mirrored = list.Vertices()[0];
    EXPECT_NEAR(mirrored.X, 640 + 72 * 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(mirrored.U, 0);
    EXPECT_FLOAT_EQ(list.Vertices()[1].U, 1);
    EXPECT_LT(list.Vertices()[1].X, mirrored.X);
}

TEST_F(DrawOrderTest, OneTextureMakesOneBatch) {
    for (std::uint8_t i = 1; i <= 50; ++i) Add(i, "Default", i % 3, 0);
    EXPECT_EQ(Drawn().size(), 50u);
    int triangleBatches = 0;
    for (const auto& command : list.Commands()) triangleBatches += command.Type == DrawCommand::Kind::Triangles ? 1 : 0;
    EXPECT_EQ(triangleBatches, 1);
}

TEST_F(RenderModelTest, SortingLayersKeepTheirIdsAndUnknownNamesFallBackToDefault) {
    SortingLayer::SetLayers({"Background", "Default"});
    const int background = SortingLayer::NameToId("Background");
    SortingLayer::SetLayers({"Background", "Default", "Front"});
    EXPECT_EQ(SortingLayer::NameToId("Background"), background);
    EXPECT_EQ(SortingLayer::GetLayerValueFromId(SortingLayer::NameToId("Front")), 2);
    EXPECT_EQ(SortingLayer::NameToId("Default"), SortingLayer::DefaultId);
    harness.Log().Clear();
    EXPECT_EQ(SortingLayer::NameToId("Nowhere"), SortingLayer::DefaultId);
    EXPECT_TRUE(harness.Log().Contains(LogType::Warning, "Nowhere"));
    SortingLayer::SetLayers({"Front"});  // Default is always there, in front of the rest
    EXPECT_EQ(SortingLayer::Layers(), (std::vector<std::string>{"Default", "Front"}));
}

TEST_F(RenderModelTest, CollidersFollowTheirTransform) {
    GameObject& box = GameObject::Create("box");
    auto& collider = box.AddComponent<BoxCollider2D>();
    collider.SetSize({2, 1});
    collider.SetOffset({1, 0});
    box.GetTransform().SetPosition({10, 0, 0});
    EXPECT_TRUE(collider.OverlapPoint({11.9f, 0.4f}));
    EXPECT_FALSE(collider.OverlapPoint({9.9f, 0}));
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});  // the box now stands upright above
    EXPECT_TRUE(collider.OverlapPoint({10, 1.9f}));
    EXPECT_FALSE(collider.OverlapPoint({11.5f, 0}));
    box.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_TRUE(collider.OverlapPoint({10, 3.9f}));
    const Rect bounds = collider.Bounds();
    EXPECT_NEAR(bounds.XMin(), 9, 1e-4f);
    EXPECT_NEAR(bounds.YMax(), 4, 1e-4f);

    // A concave "L": the notch is outside.
    GameObject& l = GameObject::Create("L");
    auto& polygon = l.AddComponent<PolygonCollider2D>();
    polygon.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_TRUE(polygon.OverlapPoint({0.5f, 1.5f}));
    EXPECT_TRUE(polygon.OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(polygon.OverlapPoint({1.5f, 1.5f}));
    polygon.SetPoints({{0, 0}, {1, 1}});
    EXPECT_FALSE(polygon.OverlapPoint({0.5f, 0.5f}));
}

}  // namespace
