// The rewarded-video placements: the pacing state computed from the save, showing a video through
// the publisher's plugin (a reward only for a played video, exactly one callback per started show,
// a bounded wait for an answer), the free-keys draw and reward, and the free-keys pause.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "store/AdSequenceProperties.h"
#include "store/VideoAds1Properties.h"
#include "store/VideoAds2Properties.h"
#include "store/ads/AdProviderPool.h"
#include "store/ads/AdsTestSupport.h"
#include "store/ads/FreeKeysCooldown.h"
#include "store/ads/VideoAds1Manager.h"
#include "store/ads/VideoAds2Manager.h"

namespace kor::testing {
namespace {

// The fixture keeps one pool under both managers and builds each manager on demand through
// Placement or Keys, so a test picks its own configuration and plugin. What a manager saves goes
// into the harness's game dictionaries, which outlive the manager, and a second call therefore
// acts as the next game on the same save. The free-keys pause is the exception: it is kept in the
// preferences.
class VideoAdsManagerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The pause is stored in the preferences and not in a game dictionary, so its key is
        // deleted before and after each test. A leftover time would make the free keys look paused
        // in the next one.
        engine::Preferences::DeleteKey(FreeKeysCooldown::AdTimeKey);
        _sequence = Config<AdSequenceProperties>("");
        _pool = std::make_unique<AdProviderPool>(GameDict("AdProviderPool"), Runner(), Critical(), Stats(), *_sequence);
        Harness().Step();
    }
    void TearDown() override {
        // Both managers were built over the pool, so they go first and the pool after them, while
        // the harness that all three use is still up.
        _keys.reset();
        _placement.reset();
        _pool.reset();
        engine::Preferences::DeleteKey(FreeKeysCooldown::AdTimeKey);
        AdsTest::TearDown();
    }

    // Builds the placement anew on the current save. A reference returned by an earlier call is
    // dead after this one, so a test must take the new one. Without a plugin the placement exists
    // and computes its pacing, but is not ready and shows nothing.
    VideoAds2Manager& Placement(std::string_view config = "", IRewardedVideoPlugin* plugin = nullptr) {
        // The old placement was built on the properties object that the next line replaces, so it
        // has to go before that object does.
        _placement.reset();
        _properties2 = Config<VideoAds2Properties>(config);
        _placement = std::make_unique<VideoAds2Manager>(GameDict("VideoAds2Manager"), *_pool, Critical(), Runner(),
                                                        *_properties2, plugin);
        return *_placement;
    }
    // Works like Placement: the previous manager is destroyed first, and references to it end with
    // this call. It also gets the popup manager, through which it asks for confirmation and pays
    // the reward.
    VideoAds1Manager& Keys(std::string_view config, IRewardedVideoPlugin* plugin) {
        _keys.reset();
        _properties1 = Config<VideoAds1Properties>(config);
        _keys = std::make_unique<VideoAds1Manager>(GameDict("VideoAds1Manager"), *_pool, Critical(), Popups(), Runner(),
                                                   *_properties1, plugin);
        return *_keys;
    }

    // Members are destroyed in reverse order, so the managers declared last go before the
    // properties and the pool they were built on, even without the resets in TearDown.
    std::unique_ptr<AdSequenceProperties> _sequence;
    std::unique_ptr<AdProviderPool> _pool;
    std::unique_ptr<VideoAds2Properties> _properties2;
    std::unique_ptr<VideoAds1Properties> _properties1;
    std::unique_ptr<VideoAds2Manager> _placement;
    std::unique_ptr<VideoAds1Manager> _keys;
};

// The dictionary starts without a start time, so constructing the placement has to set one. It
// then counts down from 60 s: 50 s are left after 10 s, and 30 s after 20 s more.
TEST_F(VideoAdsManagerTest, ANewSaveUnlocksSixtySecondsAfterItsFirstStartAndStoresThatStart) {
    ASSERT_FALSE(GameDict("VideoAds2Manager").Contains("UnlockStartTime"));
    const DateTime firstStart = AntiCheatDateTime::UtcNow();
    VideoAds2Manager& placement = Placement();
    EXPECT_NEAR(placement.RemainingUnlockSeconds(), 60, 0.01);
    Harness().RunFor(10);
    EXPECT_NEAR(placement.RemainingUnlockSeconds(), 50, 0.1);
    // No video has been watched yet, so the unlock is the only wait and the combined value equals
    // it.
    EXPECT_NEAR(placement.RemainingSecondsUntilNextVideo(), 50, 0.1);
    placement.Serialize();
    // Exact equality holds because no frame runs between reading the clock and building the
    // placement.
    EXPECT_EQ(GameDict("VideoAds2Manager").GetDateTime("UnlockStartTime", DateTime::MinValue), firstStart);
    // The next game keeps the first start: the unlock does not move.
    Harness().RunFor(20);
    // This is a second placement that reads the stored start. Had it taken a new one, the answer
    // would be 60 and not 60 - 10 - 20 = 30.
    EXPECT_NEAR(Placement().RemainingUnlockSeconds(), 30, 0.1);
}

TEST_F(VideoAdsManagerTest, ThePacingWindowCountsTheVideosOfTheLastHour) {
    const DateTime now = AntiCheatDateTime::UtcNow();
    // An unlock start two hours back is long past its 60 s, so only the watched videos decide the
    // waits below.
    GameDict("VideoAds2Manager").Set("UnlockStartTime", now.AddHours(-2));
    GameDict("VideoAds2Manager")
        .Set("WatchedVideoTimestamps", std::vector<DateTime>{now.AddMinutes(-50), now.AddMinutes(-20), now.AddMinutes(-5)});
    // The timespan timeout is the wait until the window has room again, and the video timeout is
    // the wait since the last video. The latter goes negative once it has passed, while the
    // combined wait stops at 0.
    struct Case {
        const char* config;
        double timespanTimeout;
        double videoTimeout;
        float untilNext;
    };
    const double max = std::numeric_limits<double>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    // The last video was 5 minutes (300 s) ago. The -120 in the first three rows is thus a default
    // timeout of 180 s less 300 s, and 600 - 300 gives the 300 of the last row. That row still
    // waits 600 s in total because the longer wait wins. A maximum of 0 leaves no room at any
    // time, which shows as the largest double and, in the float result, as infinity. With a
    // maximum of 4, three videos leave a place free.
    const std::vector<Case> cases = {
        // Three in the window of the defaults (3 an hour): the oldest leaves it in 10 minutes.
        {"", 600, -120, 600},
        {"videoAds2.maxVideosPerTimespan=0\n", max, -120, infinity},
        {"videoAds2.maxVideosPerTimespan=4\n", 0, -120, 0},
        {"videoAds2.timeoutSeconds=600\n", 600, 300, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        VideoAds2Manager& placement = Placement(c.config);
        // All three videos are younger than an hour, so loading must keep them whatever maximum
        // the row sets.
        EXPECT_EQ(placement.WatchedVideoTimestamps().size(), 3u);
        if (c.timespanTimeout == max)
            EXPECT_EQ(placement.RemainingVideoTimespanTimeoutSeconds(), max);
        else
            EXPECT_NEAR(placement.RemainingVideoTimespanTimeoutSeconds(), c.timespanTimeout, 0.01);
        EXPECT_NEAR(placement.RemainingVideoTimeoutSeconds(), c.videoTimeout, 0.01);
        // Infinity minus infinity is not a number, so a comparison by difference cannot be relied
        // on here and the value is tested by its kind.
        if (std::isinf(c.untilNext))
            EXPECT_TRUE(std::isinf(placement.RemainingSecondsUntilNextVideo()));
        else
            EXPECT_NEAR(placement.RemainingSecondsUntilNextVideo(), c.untilNext, 0.01);
    }
    // Ten minutes later the oldest has left the window.
    VideoAds2Manager& placement = Placement();
    // The oldest video was 50 minutes old, and 600 s more bring it to the full hour. The other two
    // are then 30 and 15 minutes old and stay. Two videos are under the default maximum of three,
    // so the window asks for no further wait.
    Harness().Advance(600);
    Harness().Step();
    placement.PruneWatchedVideoTimestamps();
    EXPECT_EQ(placement.WatchedVideoTimestamps(), (std::vector<DateTime>{now.AddMinutes(-20), now.AddMinutes(-5)}));
    EXPECT_EQ(placement.RemainingVideoTimespanTimeoutSeconds(), 0);
}

// Each row scripts the plugin's reports for one started show. Only the first report counts: a
// second one neither repeats the callback nor turns a failure into a reward.
TEST_F(VideoAdsManagerTest, AVideoEndsInExactlyOneCallbackThatSaysWhetherItPlayed) {
    struct Case {
        const char* name;
        std::vector<bool> answers;  // what the plugin reports, in order
        std::vector<std::pair<bool, bool>> calls;
    };
    const std::vector<Case> cases = {
        {"played", {true}, {{true, true}}},
        {"failed", {false}, {{false, false}}},
        {"played, then played again", {true, true}, {{true, true}}},
        {"failed, then played", {false, true}, {{false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedVideoPlugin plugin;
        VideoAds2Manager& placement = Placement("", &plugin);
        int availabilityChanges = 0;
        // The event is expected twice per show, once when the placement becomes busy and once when
        // it is free again. A repeated report must not raise it a third time.
        placement.AvailabilityChangedEvent() += [&availabilityChanges] { ++availabilityChanges; };
        ASSERT_TRUE(placement.IsReady());
        ShowResults results;
        ASSERT_TRUE(placement.ShowAd(results.Get(), VideoSource::CurrencyConversionSpeedup));
        EXPECT_EQ(plugin.loads, 1);
        // Busy while it plays: no second video, and the restart guard holds.
        EXPECT_FALSE(placement.IsReady());
        EXPECT_TRUE(Critical().HasCriticalProcess());
        ShowResults second;
        // A refused show returns false and leaves its callback uncalled. The caller learns of the
        // refusal from the return value alone, which is why second.calls stays empty.
        EXPECT_FALSE(placement.ShowAd(second.Get(), VideoSource::CurrencyConversionSpeedup));
        for (bool answer : c.answers) plugin.Answer(answer);
        EXPECT_EQ(results.calls, c.calls);
        EXPECT_TRUE(second.calls.empty());
        EXPECT_TRUE(placement.IsReady());
        EXPECT_FALSE(Critical().HasCriticalProcess());
        EXPECT_EQ(availabilityChanges, 2);
    }
}

TEST_F(VideoAdsManagerTest, NoVideoStartsWithoutThePluginOrWhileAnotherCriticalProcessRuns) {
    ShowResults results;
    VideoAds2Manager& unplugged = Placement();
    EXPECT_FALSE(unplugged.IsReady());
    EXPECT_FALSE(unplugged.ShowAd(results.Get(), VideoSource::CurrencyConversionSpeedup));

    ScriptedVideoPlugin plugin;
    VideoAds2Manager& placement = Placement("", &plugin);
    // Only the address of this local serves as the identity of the process, so the same address
    // has to be passed to unregister it.
    const int purchase = 0;
    Critical().RegisterCriticalProcess(&purchase);
    EXPECT_FALSE(placement.ShowAd(results.Get(), VideoSource::CurrencyConversionSpeedup));
    Critical().UnregisterCriticalProcess(&purchase);
    // Both refusals come before the plugin is asked to load anything.
    EXPECT_EQ(plugin.loads, 0);
    EXPECT_TRUE(results.calls.empty());

    // A plugin that answers within the call: still one callback, and nothing left busy.
    plugin.answerAtOnce = true;
    // Here the callback runs before ShowAd returns. The call still reports true, and the busy
    // state must not be set again after the answer has cleared it, or the placement would stay
    // busy.
    EXPECT_TRUE(placement.ShowAd(results.Get(), VideoSource::CurrencyConversionSpeedup));
    EXPECT_EQ(results.calls, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_FALSE(Critical().HasCriticalProcess());
    EXPECT_TRUE(placement.IsReady());
}

TEST_F(VideoAdsManagerTest, AVideoWithoutAnswerEndsAsFailedAfterTheBoundedWaitOnFrames) {
    ScriptedVideoPlugin plugin;
    VideoAds2Manager& placement = Placement("", &plugin);
    ShowResults results;
    ASSERT_TRUE(placement.ShowAd(results.Get(), VideoSource::CurrencyConversionSpeedup));
    // One long frame (the application back from the background) counts for a quarter second only.
    Harness().Step(1, 600.0f);
    EXPECT_TRUE(placement.IsWatchingAd());
    // At 60 frames a second this stops 2 s before the limit. With the quarter second from the long
    // frame, 1.75 s are still missing, so the video is still awaited. The next 120 frames add 2 s
    // and pass the limit by a quarter second.
    Harness().Step(static_cast<int>(AdAnswerTimeout::DefaultSeconds * 60) - 120);
    EXPECT_TRUE(placement.IsWatchingAd());
    EXPECT_TRUE(results.calls.empty());
    Harness().Step(120);
    EXPECT_FALSE(placement.IsWatchingAd());
    EXPECT_FALSE(Critical().HasCriticalProcess());
    EXPECT_EQ(results.calls, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning, "did not answer"));
    // The plugin's late "played" pays nothing.
    plugin.Answer(true);
    EXPECT_EQ(results.calls.size(), 1u);
    // A placement gone before the plugin answers is not reached.
    ASSERT_TRUE(placement.ShowAd(results.Get(), VideoSource::CurrencyConversionSpeedup));
    // Destroying the placement during a show must release the critical process, or the guard would
    // stay on for good. It reports nothing to the callback, and the plugin's answer afterwards
    // must not touch the destroyed object, so the count stays at the one call of the timeout.
    _placement.reset();
    EXPECT_FALSE(Critical().HasCriticalProcess());
    plugin.Answer(true);
    EXPECT_EQ(results.calls.size(), 1u);
}

TEST_F(VideoAdsManagerTest, TheFreeKeysDrawFollowsTheChanceAndTheRanges) {
    struct Case {
        const char* config;
        const char* currency;
        int min;
        int max;
    };
    // The second and third rows also give the other currency a maximum of 9, so a draw that used
    // the wrong range would show up as a wrong amount. With equal ends, as in 4 to 4, the amount
    // is fixed.
    const std::vector<Case> cases = {
        // Without configuration every draw is silver, and exactly 0.
        {"", "SilverKey", 0, 0},
        {"videoAds1.goldKeysChance=1\nvideoAds1.minGoldKeys=4\nvideoAds1.maxGoldKeys=4\nvideoAds1.maxSilverKeys=9\n",
         "GoldKey", 4, 4},
        {"videoAds1.goldKeysChance=0\nvideoAds1.minSilverKeys=2\nvideoAds1.maxSilverKeys=5\nvideoAds1.maxGoldKeys=9\n",
         "SilverKey", 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // A fixed seed makes the 200 draws the same on each run, so whether both ends of 2 to 5
        // turn up does not vary from run to run.
        engine::Random::InitState(7);
        VideoAds1Manager& keys = Keys(c.config, nullptr);
        std::set<int> amounts;
        for (int i = 0; i < 200; ++i) {
            const Currency drawn = keys.DrawKeys();
            EXPECT_EQ(drawn.Name(), c.currency);
            amounts.insert(static_cast<int>(drawn.Value().ToDouble()));
        }
        // Both ends of the range are drawn, nothing outside it.
        EXPECT_EQ(*amounts.begin(), c.min);
        EXPECT_EQ(*amounts.rbegin(), c.max);
    }
    // The same seed draws the same keys.
    const char* even = "videoAds1.goldKeysChance=0.5\nvideoAds1.maxGoldKeys=3\nvideoAds1.maxSilverKeys=3\n";
    auto draws = [&] {
        engine::Random::InitState(42);
        VideoAds1Manager& keys = Keys(even, nullptr);
        std::vector<std::string> drawn;
        // Each entry takes its name from one draw and its amount from another. That is enough
        // here, since only the whole sequence of the two runs is compared.
        for (int i = 0; i < 20; ++i) drawn.push_back(keys.DrawKeys().Name() + std::to_string(keys.DrawKeys().Value().ToDouble()));
        return drawn;
    };
    EXPECT_EQ(draws(), draws());
}

TEST_F(VideoAdsManagerTest, FreeKeysArePaidThroughTheRewardPopupOnlyForAPlayedVideo) {
    ScriptedVideoPlugin plugin;
    // Chance 1 with equal ends fixes the draw at 3 gold keys, so the reward can be checked
    // exactly.
    VideoAds1Manager& keys =
        Keys("videoAds1.goldKeysChance=1\nvideoAds1.minGoldKeys=3\nvideoAds1.maxGoldKeys=3\n", &plugin);
    int rewarded = 0;
    int failed = 0;
    keys.KeysRewardedEvent += [&rewarded] { ++rewarded; };
    keys.VideoFailedEvent += [&failed] { ++failed; };

    // This call only opens the confirmation. The video starts from the action of its green button.
    keys.WatchVideoForKeys();
    ASSERT_EQ(Popups().OpenedPopupRequests().size(), 1u);
    auto confirm = std::dynamic_pointer_cast<GenericPopupRequest>(Popups().OpenedPopupRequests().front());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->AnalyticsScreenName(), "watch_key_video_confirm");
    ASSERT_TRUE(confirm->GreenButton().has_value());
    EXPECT_EQ(plugin.loads, 0);  // nothing plays before the player confirms
    // The popup is closed first and its action run afterwards, so the empty popup list checked
    // further down means that no reward popup was opened.
    Popups().ClosePopup(confirm, true);
    confirm->GreenButton()->OnClick()();
    ASSERT_EQ(plugin.loads, 1);

    // A failed video pays nothing and starts no pause.
    plugin.Answer(false);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(rewarded, 0);
    EXPECT_TRUE(Popups().OpenedPopupRequests().empty());
    EXPECT_EQ(FreeKeysCooldown::RemainingSeconds(), 0);

    // Enters at the confirmed step directly, without a second confirmation popup, so the one popup
    // open afterwards is the reward.
    keys.OnWatchVideoConfirmed();
    plugin.Answer(true);
    plugin.Answer(true);  // a repeated report pays nothing more
    EXPECT_EQ(rewarded, 1);
    ASSERT_EQ(Popups().OpenedPopupRequests().size(), 1u);
    auto reward = std::dynamic_pointer_cast<ReceiveRewardPopupRequest>(Popups().OpenedPopupRequests().front());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->GetReward().GetCurrencies().ToString(), Currencies({Currency::GoldKeyCurrency(3)}).ToString());
    // The full pause remains because it starts with the played video and no frame has run since.
    EXPECT_EQ(FreeKeysCooldown::RemainingSeconds(), FreeKeysCooldown::CooldownSeconds);
}

TEST_F(VideoAdsManagerTest, TheFreeKeysPauseCountsDownOnTheTrustedClock) {
    const std::int64_t now = FreeKeysCooldown::NowSeconds();
    EXPECT_EQ(FreeKeysCooldown::RemainingSeconds(), 0);  // "AdTime" absent: available
    engine::Preferences::SetInt(FreeKeysCooldown::AdTimeKey, 0);
    EXPECT_EQ(FreeKeysCooldown::RemainingSeconds(), 0);
    // A video 1000 s ago leaves 800 s of the 1800 s pause, which reads as 13 minutes and 20
    // seconds.
    engine::Preferences::SetInt(FreeKeysCooldown::AdTimeKey, static_cast<int>(now - 1000));
    EXPECT_EQ(FreeKeysCooldown::RemainingSeconds(), 800);
    EXPECT_EQ(FreeKeysCooldown::Text(FreeKeysCooldown::RemainingSeconds()), " 13:20");
    Harness().RunFor(1.0);
    EXPECT_EQ(FreeKeysCooldown::RemainingSeconds(), 799);
    // Moving the device clock changes nothing: only the trusted clock counts.
    Harness().DeviceClock().SetUtcNow(ToTimePoint(HarnessStart().AddHours(5)));
    EXPECT_EQ(FreeKeysCooldown::RemainingSeconds(), 799);
    // The text has a leading space, minutes without padding and seconds in two digits: 605 s is 10
    // * 60 + 5, hence " 10:05".
    for (const auto& [seconds, text] : std::vector<std::pair<int, std::string>>{
             {1800, " 30:00"}, {1799, " 29:59"}, {605, " 10:05"}, {60, " 1:00"}, {5, " 0:05"}})
        EXPECT_EQ(FreeKeysCooldown::Text(seconds), text) << seconds;
}

}  // namespace
}  // namespace kor::testing
