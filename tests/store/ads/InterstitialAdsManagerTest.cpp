// The interstitial rules: after a level-up popup (levels and minutes played), during play (seconds
// of this session), the most per game and the pause after a purchase, over a pool whose interstitial
// network the test answers; and the game's own pool, which holds none, so nothing ever shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "events/LevelUpPopupRequest.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "store/AdSequenceProperties.h"
#include "store/InterstitialAdsProperties.h"
#include "store/Purchase.h"
#include "store/ads/AdProviderPool.h"
#include "store/ads/AdsTestSupport.h"
#include "store/ads/InterstitialAdsManager.h"

namespace kor::testing {
namespace {

class InterstitialAdsManagerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        _sequence = Config<AdSequenceProperties>("");
    }
    void TearDown() override {
        _manager.reset();
        _pool.reset();
        AdsTest::TearDown();
    }

    // A manager over a pool with a scripted interstitial network (none: the game's own pool).
    InterstitialAdsManager& Manager(std::string_view config = "", bool withNetwork = true) {
        _manager.reset();
        _pool.reset();
        _network = nullptr;
        if (withNetwork) {
            auto network = std::make_unique<ScriptedAdProvider>(AdProviderType::AdMobInterstitial, AdType::Interstitial);
            _network = network.get();
            std::vector<std::unique_ptr<IAdProvider>> providers;
            providers.push_back(std::move(network));
            _pool = std::make_unique<AdProviderPool>(GameDict("AdProviderPool"), Runner(), Critical(), Stats(),
                                                     *_sequence, std::move(providers));
        } else {
            _pool = std::make_unique<AdProviderPool>(GameDict("AdProviderPool"), Runner(), Critical(), Stats(), *_sequence);
        }
        _properties = Config<InterstitialAdsProperties>(config);
        _manager = std::make_unique<InterstitialAdsManager>(GameDict("InterstitialAdsManager"), State(), Popups(),
                                                            nullptr, *_pool, nullptr, Critical(), nullptr, *_properties);
        Harness().Step();
        return *_manager;
    }
    static void SetLevelAndMinutes(std::int32_t level, std::int64_t minutes) {
        GameStateStorage().Set(GameState::LevelKey, level);
        GameStateStorage().Set(GameState::TotalMinutesPlayedKey, minutes);
    }
    void CloseLevelUpPopup(std::int32_t level) {
        Popups().PopupClosedEvent.Invoke(std::make_shared<LevelUpPopupRequest>(level, Currencies()), false);
    }
    void CloseOtherPopup() {
        Popups().PopupClosedEvent.Invoke(std::make_shared<GenericPopupRequest>("other", false), false);
    }
    int Shows() const { return _network != nullptr ? _network->shows : 0; }
    // Ends the interstitial that shows.
    void EndShow() { _network->Answer(true, false); }

    std::unique_ptr<AdSequenceProperties> _sequence;
    std::unique_ptr<AdProviderPool> _pool;
    std::unique_ptr<InterstitialAdsProperties> _properties;
    std::unique_ptr<InterstitialAdsManager> _manager;
    ScriptedAdProvider* _network = nullptr;
};

TEST_F(InterstitialAdsManagerTest, TheLevelUpRule) {
    struct Case {
        const char* name;
        std::int32_t level;
        std::int64_t minutes;
        bool networkReady;
        int shows;
        std::int32_t nextLevel;
    };
    const std::vector<Case> cases = {
        {"level 7 after 12 minutes", 7, 12, true, 1, 12},
        // The level-up rule fails: the in-game rule is tried instead, and its 240 s have not passed.
        {"before 10 minutes", 7, 9, true, 0, 1},
        // The rule holds but nothing can show: the threshold stays, no in-game attempt follows.
        {"an ad that cannot show", 7, 12, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDict("InterstitialAdsManager").Remove(InterstitialAdsManager::NextLevelUpInterstitialLevelKey);
        SetLevelAndMinutes(c.level, c.minutes);
        InterstitialAdsManager& manager = Manager("interstitialAds.ingameIntervalSeconds=0\n");
        _network->ready = c.networkReady;
        Analytics::ClearRecordedEvents();
        CloseLevelUpPopup(c.level);
        // With the in-game interval at 0 an in-game attempt would show: the level-up rule keeps it away
        // in the third case, and allows it in the second.
        EXPECT_EQ(Shows(), c.shows + (c.minutes < 10 ? 1 : 0));
        EXPECT_EQ(manager.LevelUpNextInterstitialLevel(), c.nextLevel);
        EXPECT_EQ(AnalyticsEvents("interstitial_Opened").size(), static_cast<std::size_t>(Shows()));
        manager.Serialize();
        EXPECT_EQ(GameDict("InterstitialAdsManager").Get<std::int32_t>("NextLevelUpInterstitialLevel", 0), c.nextLevel);
    }
}

TEST_F(InterstitialAdsManagerTest, TheInGameRuleWaitsForTheSessionsSecondsAndNoPopup) {
    SetLevelAndMinutes(3, 0);
    InterstitialAdsManager& manager = Manager("interstitialAds.ingameIntervalSeconds=22\n");
    CloseOtherPopup();
    EXPECT_EQ(Shows(), 0);
    Harness().RunFor(23);
    ASSERT_GE(State().SecondsPlayedInThisSession(), 22);
    // A popup still open keeps it away.
    Popups().RequestPopup(std::make_shared<GenericPopupRequest>("open", false));
    CloseOtherPopup();
    EXPECT_EQ(Shows(), 0);
    Popups().CloseAllOpenPopups(true);
    manager.OnIslandChanged(IslandId{}, false);
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(manager.InGameNextInterstitialSecondsPlayed(), State().SecondsPlayedInThisSession() + 22);
    // Not again before the next interval, even once the first has ended.
    EndShow();
    CloseOtherPopup();
    EXPECT_EQ(Shows(), 1);
}

TEST_F(InterstitialAdsManagerTest, AtMostTheCapPerGame) {
    SetLevelAndMinutes(3, 0);
    InterstitialAdsManager& manager = Manager("interstitialAds.maxPerSession=3\ninterstitialAds.ingameIntervalSeconds=0\n");
    for (int i = 0; i < 5; ++i) {
        CloseOtherPopup();
        EndShow();
    }
    EXPECT_EQ(Shows(), 3);
    EXPECT_EQ(manager.InterstitialsShownCount(), 3);
    EXPECT_FALSE(manager.IsReady());
    // The next game starts counting afresh.
    InterstitialAdsManager& next = Manager("interstitialAds.maxPerSession=3\ninterstitialAds.ingameIntervalSeconds=0\n");
    EXPECT_TRUE(next.IsReady());
}

TEST_F(InterstitialAdsManagerTest, APurchaseBlocksInterstitialsUntilExactlyTwoMinutesLater) {
    SetLevelAndMinutes(3, 0);
    InterstitialAdsManager& manager = Manager("interstitialAds.ingameIntervalSeconds=0\n");
    ASSERT_TRUE(manager.IsReady());
    const DateTime purchasedAt = AntiCheatDateTime::UtcNow();
    manager.OnPurchaseSuccess(Purchase{});
    EXPECT_EQ(manager.CooldownAfterIAPPurchased(), purchasedAt.AddSeconds(120));
    // Up to T + 120 s, that moment included, none shows; from the first moment after it one may.
    Harness().Step(1, 119.99f);
    ASSERT_LT(AntiCheatDateTime::UtcNow(), manager.CooldownAfterIAPPurchased());
    EXPECT_FALSE(manager.IsReady());
    EXPECT_FALSE(manager.ShowAd());
    int frames = 0;
    while (AntiCheatDateTime::UtcNow() <= manager.CooldownAfterIAPPurchased() && frames < 1000) {
        EXPECT_FALSE(manager.IsReady());
        Harness().Step(1, 0.0005f);
        ++frames;
    }
    EXPECT_GT(frames, 1);
    EXPECT_LT(AntiCheatDateTime::UtcNow(), manager.CooldownAfterIAPPurchased().AddSeconds(0.01));
    EXPECT_TRUE(manager.IsReady());
    EXPECT_TRUE(manager.ShowAd());
}

TEST_F(InterstitialAdsManagerTest, WithTheGamesPoolNothingEverShowsAndTheStoredLevelStays) {
    GameDict("InterstitialAdsManager").Set(InterstitialAdsManager::NextLevelUpInterstitialLevelKey, 4);
    SetLevelAndMinutes(20, 500);
    InterstitialAdsManager& manager = Manager("interstitialAds.ingameIntervalSeconds=0\n", false);
    EXPECT_TRUE(manager.Waterfall().Sequence().empty());
    CloseLevelUpPopup(20);
    CloseOtherPopup();
    manager.OnIslandChanged(IslandId{}, false);
    EXPECT_FALSE(manager.IsReady());
    EXPECT_EQ(manager.LevelUpNextInterstitialLevel(), 4);
    EXPECT_TRUE(AnalyticsEvents("interstitial_Opened").empty());
    manager.Serialize();
    EXPECT_EQ(GameDict("InterstitialAdsManager").Get<std::int32_t>("NextLevelUpInterstitialLevel", 0), 4);
}

}  // namespace
}  // namespace kor::testing
