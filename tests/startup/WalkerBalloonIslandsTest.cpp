// What the game answers the walker balloons: whether the initial tutorial is over, as the game's
// tutorial manager holds it from the save and as the tutorials complete, and the shop tab an advice
// popup's green button opens.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "presentation/popups/PopupManager.h"
#include "quests/tutorial/TutorialManager.h"
#include "quests/tutorial/TutorialTable.h"
#include "startup/WalkerBalloonIslands.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor::testing {
namespace {

TEST(WalkerBalloonIslandsTest, TheInitialTutorialIsOverOnceTheManagerHasItsLastTutorialCompleted) {
    struct Case {
        const char* name;
        std::optional<bool> lastCompleted;  // none: no record of the last initial tutorial
        bool earlierCompleted;
        bool finished;
    };
    for (const Case& c : {Case{"a new game", std::nullopt, false, false},
                          Case{"the first four done", std::nullopt, true, false},
                          Case{"the last one started", false, true, false},
                          Case{"the last one completed", true, true, true}}) {
        StorageDictionary tutorials;
        if (c.earlierCompleted)
            for (const char* earlier : {"1", "2", "3", "4"}) tutorials.GetStorageDict(earlier).Set("IsCompleted", true);
        if (c.lastCompleted) tutorials.GetStorageDict("5").Set("IsCompleted", *c.lastCompleted);
        TutorialManager manager(tutorials, {}, &TutorialTable::Build, [] { return 0.0f; });
        const IInitialTutorialState& state = manager;
        EXPECT_EQ(state.IsInitialTutorialFinished(), c.finished) << c.name;
        // The answer follows the tutorials as they complete, not the save as it was read.
        if (!c.finished) {
            // An initial tutorial runs from the load on; quitting it ends them all.
            ASSERT_NE(manager.ActiveTutorial(), nullptr) << c.name;
            manager.QuitTutorial();
            EXPECT_TRUE(state.IsInitialTutorialFinished()) << c.name;
        }
    }
}

TEST(WalkerBalloonIslandsTest, AdviceOpensTheShopOnTheTabThatSellsWhatIsMissing) {
    engine::testing::Harness harness;
    PopupManager popups;
    auto& islands = engine::GameObject::Create("Balloons").AddComponent<WalkerBalloonIslands>();
    WalkerBalloonIslands::Game game;
    game.popupManager = &popups;
    islands.Initialize(game);
    struct Case {
        WalkerBalloonType advice;
        ShopMenuTabs tab;
    };
    for (const Case& c : {Case{WalkerBalloonType::Unemployed, ShopMenuTabs::Commercial},
                          Case{WalkerBalloonType::Residential, ShopMenuTabs::Residential},
                          Case{WalkerBalloonType::Community, ShopMenuTabs::Community}}) {
        islands.OpenShopFor(c.advice);
        ASSERT_FALSE(popups.OpenedPopupRequests().empty());
        auto shop = std::dynamic_pointer_cast<ShopPopupRequest>(popups.OpenedPopupRequests().back());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->Tab(), std::optional<ShopMenuTabs>(c.tab)) << ToString(c.advice);
        EXPECT_FALSE(shop->FirstInQueue());
        popups.ClosePopup(shop, true);
    }
}

}  // namespace
}  // namespace kor::testing
