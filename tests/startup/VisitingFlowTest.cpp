// A visit in the game scene as the game composes it: a player in the cache of visited players is
// visited (the cache answers at once), the visiting display shows the player's name with the like
// button and the player's like count, the player's island opens read-only with each building's copy
// knowing its kind, the display's map button closes it and zooms it out, and the home button's call
// ends the visit and takes the island away.
#include <gtest/gtest.h>

#include "foundation/storage/StorageController.h"
#include "hudviews/VisitingHUDView.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandsManager.h"
#include "islands/tiles/ReadOnlyWrapper.h"
#include "localization/Localization.h"
#include "model/Game.h"
#include "online/visiting/IslandVisitingManager.h"
#include "startup/StartupFlowSupport.h"

namespace kor {
namespace {

class VisitingFlowTest : public testing::StartupFlowFixture {
protected:
    static StorageDictionary Entry(const char* name, GridIndex index) {
        StorageDictionary entry;
        entry.Set(IsometricGrid::PrefabNameKey, std::string(name));
        entry.Set(IsometricGrid::GridTileIndexKey, index.Serialize());
        StorageDictionary tile;
        tile.Set(GridTile::MirroredKey, false);
        tile.Set(GridTile::UniqueIdentifierKey, std::string(name) + "-" + index.ToString());
        tile.Set("level", std::int32_t{1});
        entry.Set(IsometricGrid::GridTileKey, tile);
        return entry;
    }
    static std::vector<ReadOnlyWrapper*> Copies() { return engine::Object::FindObjectsOfType<ReadOnlyWrapper>(); }
};

TEST_F(VisitingFlowTest, ACachedPlayerIsVisitedOnTheVisitingDisplayAndItsIslandOpensReadOnly) {
    StorageDictionary grid;
    grid.Set("(20,14)", Entry("commercialBakery", {20, 14}));
    grid.Set("(24,14)", Entry("decorationFountain", {24, 14}));
    IslandsVisitingData visited;
    visited.UserId = "friend";
    visited.DisplayName = "Mina";
    visited.Level = 12;
    visited.Timestamp = DateTime(2090, 1, 1, DateTimeKind::Utc);  // fresh for as long as this test runs
    visited.SetIslandData(IslandId::Island01, StorageController::StorageToString(grid));
    StorageController::GameRoot()
        .GetStorageDict("OtherIslandsData")
        .GetStorageDict(IslandVisitingManager::IslandCacheKey)
        .Set("friend", visited.Serialize());

    GameBootstrapper& game = StartToGameScene();
    IslandsManager& islands = game.Model()->Game()->IslandsManager();
    islands.StartVisiting("friend");
    ASSERT_TRUE(islands.IsVisiting());
    ASSERT_TRUE(RunUntil([] { return Shown("VisitingHUD"); }));
    EXPECT_FALSE(Shown("LevelBadge"));
    EXPECT_EQ(Label("VisitingName"), "Mina");
    EXPECT_EQ(Label("LikesLeft"), Localization::Integer(10)->Translate());
    EXPECT_EQ(Label("VisitingLikesAmount"), Localization::Integer(0)->Translate());
    EXPECT_TRUE(islands.IsUnlocked(IslandId::Island01));
    EXPECT_FALSE(islands.IsUnlocked(IslandId::Island02));

    islands.OpenIsland(IslandId::Island01);
    ASSERT_TRUE(RunUntil([] { return Copies().size() == 2; }));
    std::vector<ReadOnlyWrapper::BuildingType> kinds;
    for (ReadOnlyWrapper* copy : Copies()) kinds.push_back(copy->Type());
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<ReadOnlyWrapper::BuildingType>{ReadOnlyWrapper::BuildingType::Commercial,
                                                                 ReadOnlyWrapper::BuildingType::Decoration}));

    // The display's map button closes the island, which zooms out under the cover.
    const engine::Handle<IsometricIsland> shown(IsometricIsland::Current());
    ASSERT_NE(shown.Get(), nullptr);
    // Once its camera has come in from the widest zoom.
    ASSERT_TRUE(RunUntil([&shown] { return shown.Get() == nullptr || shown->CameraOperator()->Zoom() < 900; }));
    ASSERT_NE(shown.Get(), nullptr);
    const float zoom = shown->CameraOperator()->Zoom();
    Find<VisitingHUDView>()->OnWorldMapClicked();
    EXPECT_EQ(islands.CurrentIsland(), IslandId::None);
    Harness().Step(6, 0.05f);
    ASSERT_NE(shown.Get(), nullptr);
    EXPECT_GT(shown->CameraOperator()->Zoom(), zoom);

    islands.StopVisiting();
    ASSERT_TRUE(RunUntil([] { return !Shown("VisitingHUD") && Copies().empty(); }));
    EXPECT_FALSE(islands.IsVisiting());
}

}  // namespace
}  // namespace kor
