// A visit in the game scene as the game composes it: a player in the cache of visited players is
// visited (the cache answers at once), the visiting display shows the player's name with the like
// button and the player's like count, the player's island opens read-only with each building's copy
// knowing its kind, the display's map button closes it and zooms it out, and the home button's call
// ends the visit and takes the island away.
#include <gtest/gtest.h>

#include "foundation/storage/StorageController.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/GridTileIconType.h"
#include "hudviews/VisitingHUDView.h"
#include "hudviews/VisitingHomeButton.h"
#include "online/friends/FriendList.h"
#include "online/friends/FriendStatusType.h"
#include "online/friends/FriendsManager.h"
#include "online/visiting/IslandVisitingCurrencySpawner.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "presentation/hud/CurrencyAnimator.h"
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
    // The visited player in the cache, with the island of a bakery and a fountain.
    static void CacheVisitedPlayer() {
        StorageDictionary grid;
        grid.Set("(20,14)", Entry("commercialBakery", {20, 14}));
        grid.Set("(24,14)", Entry("decorationFountain", {24, 14}));
        IslandsVisitingData visited;
        visited.UserId = "friend";
        visited.DisplayName = "Mina";
        visited.Level = 12;
        visited.Timestamp = DateTime(2090, 1, 1, DateTimeKind::Utc);  // fresh for as long as a test runs
        visited.SetIslandData(IslandId::Island01, StorageController::StorageToString(grid));
        StorageController::GameRoot()
            .GetStorageDict("OtherIslandsData")
            .GetStorageDict(IslandVisitingManager::IslandCacheKey)
            .Set("friend", visited.Serialize());
    }
};

TEST_F(VisitingFlowTest, ACachedPlayerIsVisitedOnTheVisitingDisplayAndItsIslandOpensReadOnly) {
    CacheVisitedPlayer();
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

// A friend's island shows the visiting currency's balloons as configured (two an island); a tap on
// one pays one silver key, whose icon flies to the home button.
TEST_F(VisitingFlowTest, AFriendsIslandShowsBalloonsThatPayOneKeyEachToTheHomeButton) {
    CacheVisitedPlayer();
    StorageDictionary stored;
    stored.Set("UserId", std::string("friend"));
    stored.Set("DisplayName", std::string("Mina"));
    stored.Set("Status", static_cast<std::int32_t>(FriendStatusType::Accepted));
    StorageDictionary list;
    list.Set(FriendList::FriendDatasKey, std::vector<StorageDictionary>{stored});
    StorageController::GameRoot().GetStorageDict("FriendsManager").Set(FriendsManager::FriendsListKey, list);
    WebService().Answer(200,
                        "property.islandVisitingCurrency.amountRange=[2]\n"
                        "property.islandVisitingCurrency.dailyAmountPerFriend=5\n"
                        "property.islandVisitingCurrency.dailyAmountTotal=3\n");

    GameBootstrapper& game = StartToGameScene();
    Game& played = *game.Model()->Game();
    ASSERT_TRUE(played.FriendsManager().HasFriend("friend"));
    ASSERT_EQ(played.Properties().IslandVisitingCurrencyProperties().AmountRange(), std::vector<std::int32_t>{2});
    played.IslandsManager().StartVisiting("friend");
    ASSERT_TRUE(RunUntil([] { return Shown("VisitingHUD"); }));
    played.IslandsManager().OpenIsland(IslandId::Island01);
    ASSERT_TRUE(RunUntil([] { return Find<IslandVisitingCurrencySpawner>() != nullptr; }));
    IslandVisitingCurrencySpawner& spawner = *Find<IslandVisitingCurrencySpawner>();
    const std::vector<ReadOnlyWrapper*> showing = spawner.ShowingBuildings();
    ASSERT_EQ(showing.size(), 2u);
    for (ReadOnlyWrapper* building : showing) {
        auto* icons = building->GetGameObject().GetComponent<GridTileIconManager>();
        ASSERT_NE(icons, nullptr);
        EXPECT_TRUE(icons->IsShowingIcon(GridTileIconType::IslandVisitingCollect));
    }
    // Every currency earned now flies to the home button.
    ASSERT_TRUE(CurrencyAnimator::IsAvailable());
    auto* home = Find<VisitingHomeButton>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(CurrencyAnimator::Instance()->OverrideAnimationTarget(), home->GetGameObject().GetComponent<CurrencyAnimationTarget>());

    const Decimal keys = played.GameState().Balance().GetValue("SilverKey");
    spawner.OnCurrencyBalloonClicked(*showing[0]);
    EXPECT_EQ(played.GameState().Balance().GetValue("SilverKey"), keys + Decimal(1));
    // The key's icon flies to the home button and lands there.
    ASSERT_TRUE(RunUntil([home] { return home->FlyingCurrencyIsPlaying(); }));
    ASSERT_TRUE(RunUntil([home] { return !home->FlyingCurrencyIsPlaying(); }));
    EXPECT_FALSE(showing[0]->GetGameObject().GetComponent<GridTileIconManager>()->IsShowingIcon(
        GridTileIconType::IslandVisitingCollect));
    EXPECT_EQ(spawner.ShowingBuildings().size(), 1u);

    played.IslandsManager().StopVisiting();
    ASSERT_TRUE(RunUntil([] { return !Shown("VisitingHUD"); }));
    EXPECT_EQ(CurrencyAnimator::Instance()->OverrideAnimationTarget(), nullptr);
}

}  // namespace
}  // namespace kor
