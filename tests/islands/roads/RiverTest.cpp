// Rivers on the shipped islands: with the shipped configuration a river needs water cells, and the
// only water inside a new game's land is the lakes of Island06 (every other island starts on dry
// land, with water only in the sea around it). On such a lake the player lays a river, bridges it
// with a road or a walkway, and boats come at their share.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "islands/agents/AgentsTestSupport.h"
#include "islands/setup/IslandLayoutReader.h"

namespace kor {
namespace {

using testing::RoadsFixture;

std::string ShippedConfiguration() {
    std::ifstream file(std::string(KOR5_CONTENT_DIR) + "/kor5.objects.properties");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class RiverTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        testing::OfflineClockTest::SetUp();
        timing = std::make_unique<Timing>(StorageDictionary());
        timing->GameTime();
        Harness().Step(1, 10.0f);
        layout = IslandLayoutReader::Load(IslandId::Island06);
        ASSERT_TRUE(layout.has_value());
        fixture = std::make_unique<RoadsFixture>(true, ShippedConfiguration());
        grid = &fixture->MakeGrid(*layout);
        builder = &fixture->MakeBuilder(*grid);
        std::vector<RoadAgentsAssetCollection::RoadAgentPrefabs> entries;
        entries.push_back({RoadType::Road, {testing::PlainAgent<Car>("car")}});
        entries.push_back({RoadType::River, {testing::PlainAgent<Boat>("boat")}});
        engine::GameObject::Create("RoadAgents").AddComponent<RoadAgentsAssetCollection>(std::move(entries));
    }

    std::unique_ptr<Timing> timing;
    std::optional<IslandSetup> layout;
    std::unique_ptr<RoadsFixture> fixture;
    IsometricGrid* grid = nullptr;
    RoadBuilder* builder = nullptr;
};

TEST_F(RiverTest, RiversAndTheirBridgesGoOnTheLakesOfTheStartingLand) {
    // The lake of Island06's starting land: u 24 to 27, v 21 to 27 all water; grass beside it.
    constexpr GridIndex Lake{25, 23}, Grass{30, 23};
    ASSERT_EQ((*grid)(Lake.u, Lake.v).Type(), SurfaceType::Water);
    ASSERT_TRUE((*grid)(Lake.u, Lake.v).Unlocked());
    ASSERT_EQ((*grid)(Grass.u, Grass.v).Type(), SurfaceType::Grass);
    struct Case {
        const char* name;
        GridIndex cell;
        std::vector<RoadType> taps;
        RoadType preview;
    };
    const std::vector<Case> cases{
        {"a river on the lake", Lake, {RoadType::River}, RoadType::River},
        {"a river on grass", Grass, {RoadType::River}, RoadType::None},
        {"a road on the lake", Lake, {RoadType::Road}, RoadType::None},
        {"a road bridge", Lake, {RoadType::River, RoadType::Road}, RoadType::RoadOverWater},
        {"a walkway bridge", Lake, {RoadType::River, RoadType::Path}, RoadType::PathOverWater},
        {"a road on grass", Grass, {RoadType::Road}, RoadType::Road},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        builder->CancelRoads();
        for (RoadType tap : c.taps) {
            builder->BeginRoad(tap);
            builder->PlaceRoad(c.cell);
        }
        Road* preview = builder->PreviewAt(c.cell);
        EXPECT_EQ(preview != nullptr ? preview->RoadType() : RoadType::None, c.preview);
    }
    // A bridge over a river already laid: the river is marked and the bridge previewed over it.
    builder->CancelRoads();
    builder->BeginRoad(RoadType::River);
    builder->PlaceRoad(Lake);
    builder->ApplyRoads();
    ASSERT_NE(dynamic_cast<Road*>(grid->GetTileAt(Lake)), nullptr);
    builder->BeginRoad(RoadType::Road);
    builder->PlaceRoad(Lake);
    ASSERT_NE(builder->PreviewAt(Lake), nullptr);
    EXPECT_EQ(builder->PreviewAt(Lake)->RoadType(), RoadType::RoadOverWater);
    builder->ApplyRoads();
    EXPECT_EQ(dynamic_cast<Road*>(grid->GetTileAt(Lake))->RoadType(), RoadType::RoadOverWater);
}

TEST_F(RiverTest, ARiverAcrossTheLakeCarriesBoats) {
    RoadAgentSpawner& spawner = grid->GetGameObject().AddComponent<RoadAgentSpawner>();
    spawner.Initialize(*grid, *builder, *timing, nullptr);
    // Every water cell of the lake inside the starting land (u 24 to 27, v 20 to 28): 34 cells.
    builder->BeginRoad(RoadType::River);
    int water = 0;
    for (int v = 20; v <= 28; ++v) {
        for (int u = 24; u <= 27; ++u) {
            if ((*grid)(u, v).Type() != SurfaceType::Water) continue;
            ++water;
            builder->PlaceRoad(GridIndex(u, v));
        }
    }
    builder->ApplyRoads();
    EXPECT_EQ(water, 34);
    EXPECT_EQ(builder->GetRoadCount([](const Road& road) { return road.RoadType() == RoadType::River; }), 34);
    // 0.08 boats a river cell: two boats, and no car.
    auto count = [&](RoadType type) {
        return spawner.GetRoadAgents([type](const RoadAgent& agent) { return agent.RoadType() == type; }).size();
    };
    EXPECT_EQ(count(RoadType::River), 2u);
    EXPECT_EQ(count(RoadType::Road), 0u);
}

}  // namespace
}  // namespace kor
