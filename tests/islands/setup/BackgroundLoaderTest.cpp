// Background pictures: laid out in rows of the layout's width, 1024 units apart, each hanging down
// and to the right of its position; none for a layout without pictures; a missing picture shows
// nothing. Each shipped island's picture decodes, covers its camera box within its memory share, and
// lies under the island's own land and water.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/BackgroundLoader.h"
#include "islands/setup/IslandGround.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/setup/JPEGLoader.h"

namespace kor {
namespace {

TEST(BackgroundLoaderTest, PicturesLieInRowsOfTheLayoutsWidth) {
    engine::testing::Harness harness;
    auto& loader = engine::GameObject::Create("Background").AddComponent<BackgroundLoader>();
    loader.Initialize(std::vector<std::string>(7, "sprites/test/crate"), 3);
    engine::Transform& root = loader.GetTransform();
    ASSERT_EQ(root.ChildCount(), 7u);
    const engine::Vector3 tile4 = root.GetChild(4).LocalPosition();
    EXPECT_FLOAT_EQ(tile4.x, 1024);
    EXPECT_FLOAT_EQ(tile4.y, -1024);
    const engine::Vector3 tile6 = root.GetChild(6).LocalPosition();
    EXPECT_FLOAT_EQ(tile6.x, 0);
    EXPECT_FLOAT_EQ(tile6.y, -2048);
    const engine::Sprite* sprite = root.GetChild(0).GetGameObject().GetComponent<JPEGLoader>()->Sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Pivot().x, 0);
    EXPECT_EQ(sprite->Pivot().y, 1);
    EXPECT_EQ(sprite->PixelsPerUnit(), 1);

    auto& empty = engine::GameObject::Create("NoBackground").AddComponent<BackgroundLoader>();
    empty.Initialize({}, 1);
    EXPECT_EQ(empty.GetTransform().ChildCount(), 0u);

    auto& missing = engine::GameObject::Create("Missing").AddComponent<BackgroundLoader>();
    missing.Initialize({"islands/backgrounds/none"}, 1);
    ASSERT_EQ(missing.GetTransform().ChildCount(), 1u);
    EXPECT_EQ(missing.GetTransform().GetChild(0).GetGameObject().GetComponent<JPEGLoader>()->Sprite(), nullptr);
}

// A picture smaller than a tile is drawn scaled up to it: one 1024 units wide wherever it stands.
TEST(BackgroundLoaderTest, APictureSmallerThanATileIsDrawnAcrossTheWholeTile) {
    engine::testing::Harness harness;
    auto& loader = engine::GameObject::Create("Background").AddComponent<BackgroundLoader>();
    loader.Initialize({"islands/backgrounds/Island01_00", "islands/backgrounds/Island01_01"}, 2);
    ASSERT_EQ(loader.GetTransform().ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const engine::Rect drawn = loader.GetTransform().GetChild(i).GetGameObject().GetComponent<engine::SpriteRenderer>()->WorldBounds();
        EXPECT_FLOAT_EQ(drawn.XMin(), 1024.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(drawn.width, 1024);
        EXPECT_FLOAT_EQ(drawn.YMax(), 0);
        EXPECT_FLOAT_EQ(drawn.YMin(), -1024);
    }
}

// Knowing where the land lies, a tile is drawn in pieces of 512 units and the pieces under the land
// are left out: here the land covers the tile's left half.
TEST(BackgroundLoaderTest, APieceUnderTheLandIsNotDrawn) {
    engine::testing::Harness harness;
    auto& loader = engine::GameObject::Create("Background").AddComponent<BackgroundLoader>();
    loader.GetTransform().SetLocalPosition({-2048, 1024, 0});
    std::vector<engine::Rect> asked;
    loader.Initialize({"islands/backgrounds/Island01_00"}, 1, "Default", 0, [&](const engine::Rect& rect) {
        asked.push_back(rect);
        return rect.XMax() <= -2048 + 512;
    });
    // Every piece was asked about, in the loader's parent's space: 2 x 2 of them over the tile.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_FLOAT_EQ(asked.front().XMin(), -2048);
    EXPECT_FLOAT_EQ(asked.front().YMax(), 1024);
    EXPECT_FLOAT_EQ(asked.back().XMax(), -1024);
    EXPECT_FLOAT_EQ(asked.back().YMin(), 0);
    const engine::Transform& tile = loader.GetTransform().GetChild(0);
    EXPECT_EQ(tile.GetGameObject().GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);
    ASSERT_EQ(tile.ChildCount(), 2u);
    for (std::size_t i = 0; i < tile.ChildCount(); ++i) {
        const engine::Rect drawn = tile.GetChild(i).GetGameObject().GetComponent<engine::SpriteRenderer>()->WorldBounds();
        EXPECT_NEAR(drawn.width, 512, 0.01);
        EXPECT_NEAR(drawn.height, 512, 0.01);
        EXPECT_NEAR(drawn.XMin(), -2048 + 512, 0.01);
    }
}

// The colour of the island's picture at a world point, from the tile that draws it.
std::optional<engine::Color32> PictureAt(const engine::Transform& background, engine::Vector2 point) {
    for (std::size_t i = 0; i < background.ChildCount(); ++i) {
        const engine::GameObject& tile = background.GetChild(i).GetGameObject();
        const engine::Rect drawn = tile.GetComponent<engine::SpriteRenderer>()->WorldBounds();
        if (!drawn.Contains(point)) continue;
        const engine::Texture2D& texture = *tile.GetComponent<JPEGLoader>()->Sprite()->GetTexture();
        const auto x = static_cast<int>((point.x - drawn.XMin()) / drawn.width * static_cast<float>(texture.Width()));
        const auto y = static_cast<int>((drawn.YMax() - point.y) / drawn.height * static_cast<float>(texture.Height()));
        return texture.GetPixel(x, y);
    }
    return std::nullopt;
}

TEST(BackgroundLoaderTest, EachShippedIslandsPictureCoversItsCameraBoxAndLiesUnderItsLand) {
    engine::testing::Harness harness;
    IslandGround::RegisterSortingLayers();
    const std::vector<IslandSetup> layouts = IslandLayoutReader::LoadAll();
    ASSERT_EQ(layouts.size(), 9u);
    // Tiles along and across each camera box: it takes ceil(box / 1024) of them each way.
    struct Case {
        IslandId island;
        std::int32_t columns, rows;
    };
    const Case cases[] = {{IslandId::Island01, 5, 3}, {IslandId::Island02, 6, 3}, {IslandId::Island03, 6, 3},
                          {IslandId::Island04, 6, 4}, {IslandId::Island05, 6, 4}, {IslandId::Island06, 7, 4},
                          {IslandId::Island07, 7, 4}, {IslandId::Island08, 7, 4}, {IslandId::Island09, 8, 4}};
    for (std::size_t i = 0; i < 9; ++i) {
        const Case& c = cases[i];
        const IslandSetup& layout = layouts[i];
        SCOPED_TRACE(layout.IslandName());
        ASSERT_EQ(layout.IslandId(), c.island);
        EXPECT_EQ(layout.XBackgroundImages(), c.columns);
        ASSERT_EQ(layout.BackgroundImages().size(), static_cast<std::size_t>(c.columns * c.rows));

        engine::GameObject& object = engine::GameObject::Create("Background");
        object.GetTransform().SetLocalPosition(BackgroundLoader::OriginFor(layout.IslandBounds()));
        object.AddComponent<BackgroundLoader>().Initialize(layout.BackgroundImages(), layout.XBackgroundImages(),
                                                           std::string(IslandGround::GroundLayer));
        const engine::Transform& background = object.GetTransform();
        ASSERT_EQ(background.ChildCount(), layout.BackgroundImages().size());
        float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
        std::size_t decodedBytes = 0;
        for (std::size_t t = 0; t < background.ChildCount(); ++t) {
            const engine::GameObject& tile = background.GetChild(t).GetGameObject();
            const engine::Sprite* sprite = tile.GetComponent<JPEGLoader>()->Sprite();
            ASSERT_NE(sprite, nullptr) << layout.BackgroundImages()[t];
            const engine::Texture2D& texture = *sprite->GetTexture();
            ASSERT_EQ(texture.Pixels().size(), static_cast<std::size_t>(texture.Width() * texture.Height()));
            decodedBytes += texture.Pixels().size() * sizeof(engine::Color32);
            const engine::Rect drawn = tile.GetComponent<engine::SpriteRenderer>()->WorldBounds();
            EXPECT_NEAR(drawn.width, 1024, 0.01);
            EXPECT_NEAR(drawn.height, 1024, 0.01);
            xMin = std::min(xMin, drawn.XMin());
            xMax = std::max(xMax, drawn.XMax());
            yMin = std::min(yMin, drawn.YMin());
            yMax = std::max(yMax, drawn.YMax());
        }
        const IslandSetup::Bounds& box = layout.IslandBounds();
        EXPECT_LE(xMin, box.Center.x - box.Extents.x);
        EXPECT_GE(xMax, box.Center.x + box.Extents.x);
        EXPECT_LE(yMin, box.Center.y - box.Extents.y);
        EXPECT_GE(yMax, box.Center.y + box.Extents.y);
        // The largest island's sea costs at most 8 MB decoded.
        EXPECT_LE(decodedBytes, 8u << 20);

        // Under the airship platform's cell the picture is land (warm, sand), at every fishing spot sea
        // (blue): the picture is drawn to this island's cells and placed on them.
        const engine::Vector2 airship = IsometricGrid::OriginOf(layout.AirshipIndex()) + engine::Vector2{0, 25};
        const std::optional<engine::Color32> land = PictureAt(background, airship);
        ASSERT_TRUE(land.has_value());
        EXPECT_GT(land->r, land->b + 40) << int(land->r) << " " << int(land->g) << " " << int(land->b);
        for (const engine::Vector3& spot : layout.FishingLocations()) {
            const std::optional<engine::Color32> sea = PictureAt(background, {spot.x, spot.y});
            ASSERT_TRUE(sea.has_value());
            EXPECT_GT(sea->b, sea->r + 40) << spot.x << " " << spot.y;
        }
        engine::Object::Destroy(object);
        harness.Step();
    }
    EXPECT_EQ(harness.Log().Count(engine::LogType::Warning), 0u);
}

}  // namespace
}  // namespace kor
