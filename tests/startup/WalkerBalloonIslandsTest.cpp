// What the game answers the walker balloons: whether the initial tutorial is over, read from the
// save's tutorial record, and the shop tab an advice popup's green button opens.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "presentation/popups/PopupManager.h"
#include "startup/WalkerBalloonIslands.h"
#include "store/ShopPopupRequest.h"

namespace kor::testing {
namespace {

TEST(WalkerBalloonIslandsTest, TheInitialTutorialIsOverOnlyWhenTheSaveRecordsItsLastStepCompleted) {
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
        EXPECT_EQ(SavedInitialTutorialState(tutorials).IsInitialTutorialFinished(), c.finished) << c.name;
    }
}

TEST(WalkerBalloonIslandsTest, AdviceOpensTheShopOnTheTabThatSellsWhatIsMissing) {
    engine::testing::Harness harness;
    PopupManager popups;
    auto& islands = engine::GameObject::Create("Balloons").AddComponent<WalkerBalloonIslands>();
    WalkerBalloonIslands::Game game;
    game.popupManager = &popups;
    islands.Initialize(game, StorageDictionary());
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
