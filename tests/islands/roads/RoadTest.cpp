// Road tiles pick their pictures by their neighbours.
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "islands/roads/RoadsTestSupport.h"

namespace kor {
namespace {

using testing::RoadsFixture;

// Lays roads on a small grid and reads back both the computed neighbour index and the sprite
// actually shown, since the index picks the picture from a table of sixteen. The builder serves
// the test that needs previews.
class RoadTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
    RoadsFixture fixture;
    IsometricGrid& grid = fixture.MakeGrid();
    RoadBuilder& builder = fixture.MakeBuilder(grid);
};

TEST_F(RoadTest, TheNeighbourIndexFollowsTheRoadsAroundACell) {
    // The centre (4, 4): NE is v + 1, SE is u - 1, SW is v - 1, NW is u + 1.
    struct Case {
        std::vector<GridIndex> around;
        // The sum of one bit per joined side: NE 1, SE 2, SW 4, NW 8. Roads at (4, 5) and (4, 3)
        // give 1 + 4 = 5, and all four sides give 15, the last picture.
        int index;
    };
    const std::vector<Case> cases{
        {{}, 0},
        {{{4, 5}}, 1},
        {{{3, 4}}, 2},
        {{{4, 3}}, 4},
        {{{5, 4}}, 8},
        {{{4, 5}, {4, 3}}, 5},
        {{{3, 4}, {5, 4}}, 10},
        {{{4, 5}, {3, 4}}, 3},
        {{{4, 5}, {3, 4}, {4, 3}}, 7},
        {{{4, 5}, {3, 4}, {4, 3}, {5, 4}}, 15},
    };
    for (const Case& c : cases) {
        // Walks a copy of the map, because destroying a tile takes it off the grid during the
        // loop.
        for (const auto& [index, tile] : std::unordered_map<GridIndex, GridTile*>(grid.Tiles())) tile->DestroyTile();
        // The centre goes down first, so its index must be refreshed by each neighbour laid after
        // it.
        Road* centre = fixture.PlaceRoad(grid, RoadType::Road, {4, 4});
        for (GridIndex index : c.around) fixture.PlaceRoad(grid, RoadType::Road, index);
        EXPECT_EQ(centre->SpriteIndex(), c.index);
        EXPECT_EQ(fixture.MainIndex(RoadsFixture::Shown(*centre)), c.index);
    }
}

TEST_F(RoadTest, OnlyRoadsOfTheMaskJoinAndTheJoinIsOneSided) {
    Road* road = fixture.PlaceRoad(grid, RoadType::Road, {4, 4});
    fixture.Place(grid, "pine", {4, 5});                   // scenery to the NE
    Road* path = fixture.PlaceRoad(grid, RoadType::Path, {3, 4});  // SE, outside the road's mask
    EXPECT_EQ(road->SpriteIndex(), 0);
    EXPECT_EQ(path->SpriteIndex(), 0);
    // A bridge shares the Road bit: it joins the road, and the road joins it.
    Road* bridge = fixture.PlaceRoad(grid, RoadType::RoadOverWater, {4, 3});
    // The bridge lies to the SW of the road, hence 4; seen from the bridge the road is to the NE,
    // hence 1.
    EXPECT_EQ(road->SpriteIndex(), 4);
    EXPECT_EQ(bridge->SpriteIndex(), 1);
    // A river whose mask holds only River shows a dead end towards a road whose mask takes rivers.
    Road* river = fixture.PlaceRoad(grid, RoadType::River, {5, 4});
    road->SetInteractionMask(RoadType::Road | RoadType::River);
    road->UpdateSprite();
    // The bridge's 4 stays and the river to the NW adds 8, giving 12. The river has the road to
    // its SE but keeps 0 instead of 2, as each road consults its own mask.
    EXPECT_EQ(road->SpriteIndex(), 4 | 8);
    EXPECT_EQ(river->SpriteIndex(), 0);
}

TEST_F(RoadTest, AShortPictureTableLeavesNoPictureAndTheForegroundIsClearedWhenTheIndexHasNone) {
    Road* bridge = fixture.PlaceRoad(grid, RoadType::RoadOverWater, {4, 4});
    engine::SpriteRenderer* front = bridge->ForegroundRenderer();
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetSprite(), nullptr);  // index 0 has no foreground picture
    Road* neighbour = fixture.PlaceRoad(grid, RoadType::Road, {4, 5});
    // A neighbour to the NE makes the index 1, and odd indices have a foreground picture.
    EXPECT_EQ(fixture.FrontIndex(front->GetSprite()), 1);
    neighbour->DestroyTile();
    EXPECT_EQ(bridge->SpriteIndex(), 0);
    EXPECT_EQ(front->GetSprite(), nullptr);

    // The table now holds one picture, so index 4 falls outside it: the index is still computed,
    // but the sprite becomes null.
    bridge->SetSprites({RoadsFixture::Shown(*bridge)});
    fixture.PlaceRoad(grid, RoadType::Road, {4, 3});
    EXPECT_EQ(bridge->SpriteIndex(), 4);
    EXPECT_EQ(RoadsFixture::Shown(*bridge), nullptr);
}

TEST_F(RoadTest, PreviewsCountForThePictureButNeverAsANeighbour) {
    Road* road = fixture.PlaceRoad(grid, RoadType::Road, {4, 4});
    EXPECT_FALSE(road->HasNeighbour(RoadType::Road));
    builder.BeginRoad(RoadType::Road);
    builder.PlaceRoad({4, 5});
    // The preview to the NE sets bit 1 although it is not on the grid; HasNeighbour stays false
    // until ApplyRoads lays it there.
    EXPECT_EQ(road->SpriteIndex(), 1);
    EXPECT_FALSE(road->HasNeighbour(RoadType::Road));
    builder.ApplyRoads();
    EXPECT_TRUE(road->HasNeighbour(RoadType::Road));
    EXPECT_TRUE(road->HasNeighbour(RoadType::Any));
    EXPECT_FALSE(road->HasNeighbour(RoadType::River));
}

TEST_F(RoadTest, OnlyRoadPathAndRiverAreNormalRoads) {
    for (RoadType type : {RoadType::None, RoadType::Road, RoadType::Path, RoadType::RoadOverPath, RoadType::River,
                          RoadType::RoadOverWater, RoadType::PathOverWater, RoadType::Any}) {
        const bool normal = type == RoadType::Road || type == RoadType::Path || type == RoadType::River;
        // Each road is made bare, without grid or pictures, so the answer rests on its type alone.
        // Combined kinds, None and Any are not normal.
        EXPECT_EQ(engine::GameObject::Create("Road").AddComponent<Road>(type).IsNormalRoad(), normal) << ToString(type);
    }
}

}  // namespace
}  // namespace kor
