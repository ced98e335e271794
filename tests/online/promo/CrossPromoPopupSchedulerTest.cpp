// The promotion popup's schedule on the trusted clock of the clock fixture: the level, the world map,
// the first minute of the scene, two days between popups, a popup that waits in the queue, and the
// last popup's time kept across a restart. The cross promotion is the real one, over the local HTTPS
// server, with one game not installed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "islands/worldmap/WorldMap.h"
#include "islands/worldmap/WorldMapTestSupport.h"
#include "online/promo/CrossPromoPopupScheduler.h"
#include "online/promo/CrossPromoTestSupport.h"
#include "online/promo/PromoPopupRequest.h"

namespace kor {
namespace {

constexpr double Day = 86400.0;

class CrossPromoPopupSchedulerTest : public testing::WorldMapFixture {
protected:
    void SetUp() override {
        WorldMapFixture::SetUp();
        _env.Start(Server().Url());
        _env.Installed = {"net.kor5.orchard", "net.kor5.lighthouse"};
        _map = std::make_unique<WorldMap>(WorldMapStorage(), GameClock(), Runner(), GameMultipliers(), State(),
                                          Islands(), _connections.Graph());
        // The popup view: opening a promotion tells the schedule it is shown, unless a test holds
        // popups in the queue.
        Popups().PopupOpenedEvent += [this](const PopupRequestPtr& request) {
            auto promo = std::dynamic_pointer_cast<PromoPopupRequest>(request);
            if (!promo) return;
            _shown.push_back(promo->Game() ? promo->Game()->DisplayName() : "<none>");
            promo->Showed();
        };
    }
    void TearDown() override {
        _scheduler.reset();
        _map.reset();
        _env.Stop();
        WorldMapFixture::TearDown();
    }

    void SetLevel(int level) { GameStateStorage().Set(GameState::LevelKey, static_cast<std::int32_t>(level)); }
    CrossPromoPopupScheduler& StartScheduler() {
        _scheduler.reset();
        _scheduler = std::make_unique<CrossPromoPopupScheduler>(StorageController::GameRoot().GetStorageDict("CrossPromo"),
                                                                Runner(), Popups(), *_map, State(), _env.Promo());
        return *_scheduler;
    }
    // Real (and trusted) seconds pass in frames of at most `step` seconds. The client runs in lockstep,
    // so a download started in a frame has its answer by the next.
    void Pass(double seconds, double step = 1.0) {
        for (double passed = 0; passed < seconds; passed += step)
            Harness().Step(1, static_cast<float>(std::min(step, seconds - passed)));
    }

    WorldMap& Map() { return *_map; }
    CrossPromoPopupScheduler& Scheduler() { return *_scheduler; }
    const std::vector<std::string>& Shown() const { return _shown; }
    // Frames of no time, until the schedule has its game and picture.
    void SettleDownloads() { Harness().Step(5, 0.0f); }

    testing::PromoServerEnvironment _env;

private:
    testing::ConnectionsConfig _connections{testing::ConnectionsConfig::Connection("c1", 0, 1, 3600)};
    std::unique_ptr<WorldMap> _map;
    std::unique_ptr<CrossPromoPopupScheduler> _scheduler;
    std::vector<std::string> _shown;
};

TEST_F(CrossPromoPopupSchedulerTest, ANewGameIsDueAtOnceAndWaitsForTheFirstMinuteOfTheScene) {
    SetLevel(10);
    StartGameState();
    Map().ToggleWorldMap(false);
    auto& scheduler = StartScheduler();
    EXPECT_NEAR(scheduler.TimeToNextPopup(), 0.0, 1.0);
    SettleDownloads();
    Pass(55);
    EXPECT_FALSE(scheduler.CanShowPopup());
    EXPECT_TRUE(Shown().empty());
    Pass(15);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Harbour Lights"});
    EXPECT_FALSE(scheduler.IsWaitingToShowPopup());
    EXPECT_NEAR(scheduler.TimeToNextPopup(), 2 * Day, 10.0);
}

TEST_F(CrossPromoPopupSchedulerTest, NoPopupBelowLevelTenOrWithTheWorldMapOpen) {
    SetLevel(9);
    StartGameState();
    Map().ToggleWorldMap(false);
    auto& scheduler = StartScheduler();
    SettleDownloads();
    Pass(300, 5);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(scheduler.CanShowPopup());

    SetLevel(10);
    StartGameState();
    Map().ToggleWorldMap(true);
    auto& atTen = StartScheduler();
    atTen.OnSceneLoaded();
    Pass(300, 5);
    EXPECT_TRUE(Shown().empty());
    // The schedule tests again every 5 s: the map closed, the popup follows.
    Map().ToggleWorldMap(false);
    Pass(6);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Harbour Lights"});
}

TEST_F(CrossPromoPopupSchedulerTest, APopupShownPostponesTheNextByTwoDaysAcrossARestart) {
    SetLevel(12);
    StartGameState();
    Map().ToggleWorldMap(false);
    StartScheduler();
    SettleDownloads();
    Pass(70);
    ASSERT_EQ(Shown().size(), 1u);
    // The player closes it.
    Popups().CloseAllPopups(true);
    Scheduler().Serialize();
    const DateTime shownAt = Scheduler().LastPromoPopupDay();

    // The next game: restarted a day later, the schedule keeps the last popup's time.
    Pass(Day, 600);
    auto& restarted = StartScheduler();
    EXPECT_EQ(restarted.LastPromoPopupDay(), shownAt);
    Pass(Day - 700, 600);
    EXPECT_EQ(Shown().size(), 1u);
    Pass(800, 5);
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(CrossPromoPopupSchedulerTest, APopupWaitingInTheQueueDoesNotCountUntilItOpens) {
    SetLevel(10);
    StartGameState();
    Map().ToggleWorldMap(false);
    // Another popup is open: the promotion waits behind it.
    auto other = std::make_shared<PopupRequest>(PopupType::Of<PopupRequest>(), true, true, true, false,
                                                PopupRequest::DefaultHiddenHudRegion);
    Popups().RequestPopup(other);
    auto& scheduler = StartScheduler();
    SettleDownloads();
    Pass(70);
    EXPECT_TRUE(scheduler.IsWaitingToShowPopup());
    EXPECT_TRUE(Shown().empty());
    EXPECT_LE(scheduler.TimeToNextPopup(), 0.0);
    Pass(Day, 600);
    Popups().ClosePopup(other, true);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Harbour Lights"});
    EXPECT_FALSE(scheduler.IsWaitingToShowPopup());
    EXPECT_NEAR(scheduler.TimeToNextPopup(), 2 * Day, 10.0);
}

TEST_F(CrossPromoPopupSchedulerTest, APopupDroppedFromTheQueueBeforeItOpensIsRequestedAgain) {
    SetLevel(10);
    StartGameState();
    Map().ToggleWorldMap(false);
    auto other = std::make_shared<PopupRequest>(PopupType::Of<PopupRequest>(), true, true, true, false,
                                                PopupRequest::DefaultHiddenHudRegion);
    Popups().RequestPopup(other);
    auto& scheduler = StartScheduler();
    SettleDownloads();
    Pass(70);
    ASSERT_TRUE(scheduler.IsWaitingToShowPopup());
    // The scene goes with its popups (a language change); the new one opens nothing of the old queue.
    Popups().ClearAllPopups();
    EXPECT_TRUE(Shown().empty());
    EXPECT_LE(scheduler.TimeToNextPopup(), 0.0);
    // The schedule draws again and asks anew; with nothing else open the popup opens at once.
    Harness().Step(5, 0.0f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Harbour Lights"});
    EXPECT_FALSE(scheduler.IsWaitingToShowPopup());
    EXPECT_NEAR(scheduler.TimeToNextPopup(), 2 * Day, 10.0);
}

TEST_F(CrossPromoPopupSchedulerTest, AnEmptyDrawWaitsAMinuteBeforeDrawingAgain) {
    _env.Installed = {"net.kor5.harbour", "net.kor5.orchard", "net.kor5.lighthouse"};
    SetLevel(10);
    StartGameState();
    Map().ToggleWorldMap(false);
    StartScheduler();
    SettleDownloads();
    EXPECT_EQ(_env.Server().RequestCount("/googleplay/promo.php"), 1);
    Pass(90);
    EXPECT_TRUE(Shown().empty());
    // The harbour's game is removed from the device: the next draw, a minute after the empty one,
    // finds it.
    _env.Installed.erase("net.kor5.harbour");
    Pass(70);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Harbour Lights"});
}

}  // namespace
}  // namespace kor
