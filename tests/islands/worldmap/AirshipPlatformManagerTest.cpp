// The airship's platform on an island: placed once over the whole game at the layout's cell (making
// way for scenery there), restored from the grid's save afterwards, never built on a cell no platform
// fits, and the first placement's arrival holding the island's taps until it has played.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "foundation/time/ClockTestSupport.h"
#include "islands/BuilderBase.h"
#include "islands/IslandsTestSupport.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/IslandInput.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/Scenery.h"
#include "islands/worldmap/platform/AirshipCinematic.h"
#include "islands/worldmap/platform/AirshipPlatform.h"
#include "islands/worldmap/platform/AirshipPlatformManager.h"

namespace kor {
namespace {

constexpr const char* PlatformConfig =
    "pine.type=scenery\npine.blocksX=1\npine.blocksY=1\npine.surface=Grass\n"
    "airshipPlatform.type=airshipPlatform\nairshipPlatform.blocksX=3\nairshipPlatform.blocksY=3\n"
    "airshipPlatform.surface=AnyTypeOfLand\nairshipPlatform.mirrorable=false\n";

// A 12 x 10 island of grass with a strip of water at v = 0 and a pond at (6, 6), its platform anchored at (4, 4) (its
// footprint reaches to (2, 2)).
class AirshipPlatformManagerTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        properties = std::make_unique<Properties>(ConfigurationText{PlatformConfig}, OrderedStringDictionary());
        configuration = std::make_unique<PropertiesTileConfiguration>(*properties);
        std::vector<std::optional<GridTileTemplate>> templates;
        templates.emplace_back(GridTileTemplate("pine", testing::PlainRecipe<Scenery>()));
        templates.emplace_back(GridTileTemplate("airshipPlatform", testing::PlainRecipe<AirshipPlatform>()));
        engine::GameObject::Create("BuildingsAssetCollection").AddComponent<BuildingsAssetCollection>(std::move(templates));
        std::vector<SurfaceType> cells(12 * 10, SurfaceType::Grass);
        for (int u = 0; u < 12; ++u) cells[static_cast<std::size_t>(u)] = SurfaceType::Water;
        cells[static_cast<std::size_t>(6 + 6 * 12)] = SurfaceType::Water;  // a pond
        layout.emplace(IslandId::Island01, 0, GridSize(12, 10), cells, std::vector<IslandSetup::Expansion>{});
        layout->SetAirshipIndex(GridIndex(4, 4));
    }
    void TearDown() override {
        layout.reset();
        configuration.reset();
        properties.reset();
        OfflineClockTest::TearDown();
    }

    GridTileContext Context() { return GridTileContext{.configuration = configuration.get()}; }

    // One load of the island: its grid from the grid's save, then the platform manager.
    AirshipPlatformManager& Load(StorageDictionary gridStorage, StorageDictionary platformStorage,
                                 bool pineOnThePlatformCell = false) {
        engine::GameObject& object = engine::GameObject::Create("Island");
        grid = &object.AddComponent<IsometricGrid>();
        grid->Initialize(gridStorage, *layout, Context(), false);
        if (pineOnThePlatformCell) {
            GridTile& pine = BuildingsAssetCollection::Instance()->GetAsset("pine")->Instantiate(grid->GetTransform());
            pine.Initialize(StorageDictionary(), grid, Context(), properties->GetProperties<GridTileProperties>("pine"),
                            std::nullopt);
            EXPECT_TRUE(grid->AddTileAt(pine, GridIndex(3, 3), true));
        }
        input = &object.AddComponent<IslandInput>();
        auto& manager = object.AddComponent<AirshipPlatformManager>();
        AirshipPlatformManager::Collaborators collaborators{
            .grid = grid, .islandInput = input, .tiles = Context(), .builder = builder};
        manager.Initialize(platformStorage, *layout, collaborators, properties->AllAirshipPlatforms());
        return manager;
    }
    void Unload(AirshipPlatformManager& manager) {
        engine::Object::Destroy(manager.GetGameObject());
        Harness().Step();
    }

    std::unique_ptr<Properties> properties;
    std::unique_ptr<PropertiesTileConfiguration> configuration;
    std::optional<IslandSetup> layout;
    IsometricGrid* grid = nullptr;
    IslandInput* input = nullptr;
    BuilderBase* builder = nullptr;  // the build mode, when a test gives one
};

// A build mode that notes what it is asked to place and places nothing.
class RefusingBuilder : public BuilderBase {
public:
    bool BuildAt(const GridTileTemplate&, const GridTileProperties& properties, GridIndex index, bool mirrored,
                 bool forced, bool serialize) override {
        asked.push_back(properties.BaseKey() + index.ToString() + (mirrored ? " mirrored" : "") +
                        (forced ? " forced" : "") + (serialize ? " saved" : ""));
        return false;
    }
    std::vector<std::string> asked;
};

TEST_F(AirshipPlatformManagerTest, WithABuildModeThePlatformIsPlacedThroughIt) {
    auto& refusing = engine::GameObject::Create("Builder").AddComponent<RefusingBuilder>();
    builder = &refusing;
    StorageDictionary platformStorage;
    AirshipPlatformManager& manager = Load(StorageDictionary(), platformStorage, true);
    ASSERT_EQ(refusing.asked.size(), 1u);
    EXPECT_NE(refusing.asked[0].find("(4,4) forced saved"), std::string::npos) << refusing.asked[0];
    // It said no: nothing placed, the pine untouched, tried again next time.
    EXPECT_EQ(manager.Platform(), nullptr);
    EXPECT_FALSE(manager.PlatformPlaced());
    EXPECT_EQ(grid->Tiles().size(), 1u);
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "Unable to build the Hot Air Balloon Platform"));
}

TEST_F(AirshipPlatformManagerTest, IsPlacedOnceAndItsFirstArrivalHoldsTheIslandsTaps) {
    StorageDictionary gridStorage, platformStorage;
    AirshipPlatformManager& first = Load(gridStorage, platformStorage, true);
    ASSERT_NE(first.Platform(), nullptr);
    EXPECT_EQ(first.Platform()->Index(), GridIndex(4, 4));
    // The pine on its footprint made way.
    EXPECT_EQ(grid->GetTileAt(GridIndex(3, 3)), first.Platform());
    EXPECT_EQ(grid->Tiles().size(), 1u);
    EXPECT_TRUE(platformStorage.Get<bool>("PlatformPlacedKey", false));
    ASSERT_NE(first.Platform()->Cinematic(), nullptr);
    EXPECT_TRUE(first.Platform()->Cinematic()->IsPlaying());
    EXPECT_TRUE(input->IslandInteractionDisabled());
    Harness().RunFor(AirshipCinematic::DescentDelay + AirshipCinematic::DescentDuration + 0.2);
    EXPECT_FALSE(first.Platform()->Cinematic()->IsPlaying());
    EXPECT_FALSE(input->IslandInteractionDisabled());
    EXPECT_EQ(first.Platform()->Cinematic()->Altitude(), 0.0f);
    Unload(first);

    // The next load restores the platform from the grid's save and plays nothing.
    AirshipPlatformManager& second = Load(gridStorage, platformStorage);
    ASSERT_NE(second.Platform(), nullptr);
    EXPECT_EQ(grid->Tiles().size(), 1u);
    ASSERT_NE(second.Platform()->Cinematic(), nullptr);
    EXPECT_FALSE(second.Platform()->Cinematic()->IsPlaying());
    EXPECT_FALSE(input->IslandInteractionDisabled());
}

TEST_F(AirshipPlatformManagerTest, AStoredPlacementBuildsNothing) {
    StorageDictionary platformStorage;
    platformStorage.Set("PlatformPlacedKey", true);
    AirshipPlatformManager& manager = Load(StorageDictionary(), platformStorage);
    EXPECT_EQ(manager.Platform(), nullptr);
    EXPECT_TRUE(grid->Tiles().empty());
    EXPECT_FALSE(input->IslandInteractionDisabled());
}

TEST_F(AirshipPlatformManagerTest, ACellNoPlatformFitsIsReportedAndTriedAgainNextTime) {
    layout->SetAirshipIndex(GridIndex(6, 6));  // the pond: room enough, but no land
    StorageDictionary platformStorage;
    AirshipPlatformManager& manager = Load(StorageDictionary(), platformStorage);
    EXPECT_EQ(manager.Platform(), nullptr);
    EXPECT_FALSE(manager.PlatformPlaced());
    EXPECT_FALSE(platformStorage.Get<bool>("PlatformPlacedKey", false));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "Unable to build the Hot Air Balloon Platform"));
}

}  // namespace
}  // namespace kor
