// The ad pool, its waterfalls and the day's sequence: which kind of ad is cached after how many
// videos, the order in which a waterfall tries its networks, the statistics and the day's counter
// across midnight, and how a show ends: exactly once, also when the network never answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/User.h"
#include "presentation/screens/ScreenView.h"
#include "store/AdMobInterstitialAdsProperties.h"
#include "store/ads/AdMobInterstitialAdsProvider.h"
#include "store/AdSequenceProperties.h"
#include "store/ads/AdProviderPool.h"
#include "store/ads/AdWaterfall.h"
#include "store/ads/AdsTestSupport.h"

namespace kor::testing {
namespace {

// Fixture for the pool tests. It holds the sequence configuration and at most one pool, so a test
// builds its pool through the helpers here and then drives it with Harness().
class AdProviderPoolTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // With this default, a day's count of 0 selects Rewarded and a count of 1 or more selects
        // Interstitial, because the last entry is held beyond the end.
        _sequence = Config<AdSequenceProperties>("adSequence.sequence=[Rewarded,Interstitial]\n");
    }
    void TearDown() override {
        // The pool goes first: it was built with a reference to the statistics, which
        // AdsTest::TearDown destroys.
        _pool.reset();
        AdsTest::TearDown();
    }

    AdProviderPool& NewPool(std::vector<std::unique_ptr<IAdProvider>> providers) {
        // The old pool is destroyed before its successor is built. With the assignment alone,
        // make_unique would construct the second pool while the first still existed over the same
        // "AdProviderPool" storage and runner.
        _pool.reset();
        _pool = std::make_unique<AdProviderPool>(GameDict("AdProviderPool"), Runner(), Critical(), Stats(), *_sequence,
                                                 std::move(providers));
        return *_pool;
    }
    // A pool over one scripted network, initialised.
    ScriptedAdProvider& PoolWithScripted(AdProviderType type = AdProviderType::TestVideo, AdType kind = AdType::Video) {
        auto provider = std::make_unique<ScriptedAdProvider>(type, kind);
        // The reference is taken before ownership moves into the pool. The object itself stays at
        // its heap address, so the reference holds as long as that pool lives and dangles after
        // the next NewPool.
        ScriptedAdProvider& scripted = *provider;
        std::vector<std::unique_ptr<IAdProvider>> providers;
        providers.push_back(std::move(provider));
        NewPool(std::move(providers));
        // One step is enough because the scripted network's Initialize returns without waiting.
        // The test networks further down need seconds of running time instead.
        Harness().Step();
        return scripted;
    }

    // Declared before the pool that receives a reference to it, so that it is destroyed after the
    // pool.
    std::unique_ptr<AdSequenceProperties> _sequence;
    std::unique_ptr<AdProviderPool> _pool;
};

TEST_F(AdProviderPoolTest, TheSequenceKeepsTheKindsThatParseAndHoldsItsLastEntryBeyondItsEnd) {
    struct Case {
        const char* text;
        std::vector<AdSequenceType> kinds;
        std::vector<std::pair<int, AdSequenceType>> lookups;
        // One warning is expected for each entry that is dropped; an empty configuration is not
        // worth a warning.
        std::size_t warnings;
    };
    // In the second row, index 5 lies past the two entries and gives Interstitial, and so does -1.
    // In the third row "rewarded" parses despite its lower case, while "Unknown" and "banner" are
    // dropped with a warning each, so index 2 falls back to the single entry left.
    const std::vector<Case> cases = {
        {"", {}, {{0, AdSequenceType::Unknown}, {3, AdSequenceType::Unknown}}, 0},
        {"adSequence.sequence=[Rewarded,Interstitial]\n",
         {AdSequenceType::Rewarded, AdSequenceType::Interstitial},
         {{0, AdSequenceType::Rewarded}, {1, AdSequenceType::Interstitial}, {5, AdSequenceType::Interstitial},
          {-1, AdSequenceType::Interstitial}},
         0},
        {"adSequence.sequence=[rewarded,Unknown,banner]\n", {AdSequenceType::Rewarded},
         {{0, AdSequenceType::Rewarded}, {2, AdSequenceType::Rewarded}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log accumulates, so it is emptied for each row; otherwise the count below would
        // include warnings from earlier rows.
        Harness().Log().Clear();
        const auto sequence = Config<AdSequenceProperties>(c.text);
        EXPECT_EQ(sequence->AdSequence(), c.kinds);
        for (const auto& [index, kind] : c.lookups) EXPECT_EQ(sequence->GetAdSequenceType(index), kind) << index;
        EXPECT_EQ(Harness().Log().Count(engine::LogType::Warning), c.warnings);
    }
    Harness().Log().Clear();
    // The object is discarded at once: the warning is written while the configuration is being
    // built.
    Config<AdSequenceProperties>("adSequence.sequence=[banner]\n");
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning, "Invalid value for AdSequenceType: banner. This value is ignored"));
}

TEST_F(AdProviderPoolTest, TheGamesPoolHoldsOnlyTheInertNetworkSoNoPlacementIsEverReady) {
    // Without a provider list the pool supplies its own networks, which are the ones examined
    // here.
    _pool = std::make_unique<AdProviderPool>(GameDict("AdProviderPool"), Runner(), Critical(), Stats(), *_sequence);
    Harness().RunFor(5);
    EXPECT_TRUE(_pool->AdProviderExists(AdProviderType::AdMobVideo));
    EXPECT_FALSE(_pool->AdProviderExists(AdProviderType::AdMobInterstitial));
    // A freshly built provider already reports Initialized, so that state alone says nothing about
    // an ad being ready to show.
    EXPECT_EQ(AdMobVideoAdsProvider(Runner()).AdProviderState(), AdProviderState::Initialized);

    AdWaterfall video(*_pool, Critical(), {AdProviderType::AdMobVideo});
    // A waterfall leaves out the types its pool has no provider for, so this one ends up with
    // nothing to try.
    AdWaterfall interstitial(*_pool, Critical(), {AdProviderType::AdMobInterstitial});
    EXPECT_TRUE(interstitial.Sequence().empty());
    ShowResults results;
    for (AdWaterfall* waterfall : {&video, &interstitial}) {
        EXPECT_FALSE(waterfall->IsReady());
        EXPECT_FALSE(waterfall->ShowAd(results.Get(), VideoSource::Interstitial));
    }
    // Asking the pool directly for a missing network is a refusal with a warning. The callback is
    // not called and no critical process stays registered, as the checks below confirm.
    EXPECT_FALSE(_pool->ShowAd(AdProviderType::AdMobInterstitial, results.Get(), VideoSource::Unknown));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning, "Missing AdProvider 'AdMobInterstitial'"));
    EXPECT_TRUE(results.calls.empty());
    EXPECT_FALSE(Critical().HasCriticalProcess());
}

// The network client's callbacks, as a client would call them: failed loads back off by 5 seconds
// more each time (at most 120) and retry after the back-off plus 5 real seconds, one retry at a time;
// a loaded ad starts the back-off over; a closed ad reports on the main thread, once.
TEST_F(AdProviderPoolTest, TheNetworkCallbacksBackOffRetryOneAtATimeAndReportAClosedAdOnce) {
    AdMobVideoAdsProvider provider(Runner());
    for (const double expected : {5.0, 10.0, 15.0}) {
        provider.TrySchedulingDelayedCachingRoutine();
        EXPECT_DOUBLE_EQ(provider.BackOffSeconds(), expected);
        EXPECT_TRUE(provider.RetryScheduled());
        // A second failure while the retry waits changes nothing.
        provider.TrySchedulingDelayedCachingRoutine();
        EXPECT_DOUBLE_EQ(provider.BackOffSeconds(), expected);
        // For the first round this is 5 + 5 - 0.5 = 9.5 seconds, just short of the retry; the
        // further second below brings it to 10.5, just past it.
        Harness().RunFor(expected + 5.0 - 0.5);
        EXPECT_TRUE(provider.RetryScheduled()) << "the retry ends only after back-off + 5 s";
        Harness().RunFor(1.0);
        EXPECT_FALSE(provider.RetryScheduled());
    }
    // The message gives the whole wait, not the back-off alone: the third failure has a back-off
    // of 15 seconds plus the fixed 5.
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning,
                                         "[AdMobVideoAdsProvider] Ad Failed To Load. Retrying in 20 seconds"));
    // Starting from 15 and adding 5 each time, the limit of 120 is reached in the 21st round; the
    // other nine show that it stays there. Each round waits one second longer than the retry
    // needs, since a failure during a pending retry would be ignored.
    for (int i = 0; i < 30; ++i) {
        provider.TrySchedulingDelayedCachingRoutine();
        Harness().RunFor(provider.BackOffSeconds() + 6.0);
    }
    EXPECT_DOUBLE_EQ(provider.BackOffSeconds(), AdMobVideoAdsProvider::MaxBackOffSeconds);
    provider.OnRewardedAdLoaded();
    EXPECT_TRUE(provider.IsLoaded());
    EXPECT_DOUBLE_EQ(provider.BackOffSeconds(), 0.0);

    int availability = 0;
    provider.AddAvailabilityChangedHandler([&](IAdProvider&) { ++availability; });
    ShowResults results;
    provider.SetWatchedCallback(results.Get());
    ScreenView::PushScreenView("video_admob");
    // These two calls supply the pair reported at the close: the earned reward makes it a success,
    // and leaving the application makes it clicked.
    provider.OnAdLeavingApplication();
    provider.OnUserEarnedReward();
    provider.OnRewardedAdClosed();
    EXPECT_TRUE(results.calls.empty()) << "reported on the main thread's next step, not from the client's call";
    Harness().Step();
    ASSERT_EQ(results.calls.size(), 1u);
    EXPECT_EQ(results.calls[0], std::make_pair(true, true));
    EXPECT_EQ(availability, 1);
    EXPECT_FALSE(provider.IsLoaded());
    EXPECT_NE(ScreenView::CurrentScreenView(), std::optional<std::string>("video_admob"));
    // A second close reports the reset flags to no one: the callback was used up.
    provider.OnRewardedAdClosed();
    Harness().Step();
    EXPECT_EQ(results.calls.size(), 1u);
    // Availability is announced for the second close too, although the watched callback was used
    // up by the first.
    EXPECT_EQ(availability, 2);
}

// The interstitial adapter's ad unit follows the player's paying state; its client callbacks retry
// after 5 seconds (or the growing back-off), announce a loaded ad and report a closed one once.
TEST_F(AdProviderPoolTest, TheInterstitialAdapterPicksTheUnitByPayerAndAnswersItsClient) {
    // The ad state is static and AdsTest::SetUp does not reset this adapter, only the video one
    // and the two test networks, so the test has to do it before building the provider.
    AdMobInterstitialAdsProvider::ResetForTesting();
    const auto properties = Config<AdMobInterstitialAdsProperties>(
        "admobInterstitials.playstorePayerAdId=payer-unit\nadmobInterstitials.playstoreNonPayerAdId=free-unit\n");
    User user(GameDict("User"));
    AdMobInterstitialAdsProvider provider(Runner(), user, *properties);
    EXPECT_EQ(provider.AdId(), "free-unit");
    // The user changes after the provider was built, so the next check shows that the unit is
    // chosen when AdId is called and not fixed at construction.
    user.SetPayingUser();
    EXPECT_EQ(provider.AdId(), "payer-unit");
    EXPECT_TRUE(provider.IsReady());

    struct Case {
        bool applyBackOff;
        double backOffAfter;
        double waitSeconds;
    };
    // Without the back-off the wait is the plain 5 seconds and the stored back-off is left alone:
    // the last row waits 5 while the value stays at 10. With it, the value first grows by 5 and is
    // then added to the 5 seconds, so 0 becomes 5 and the wait is 10.
    for (const Case& c : {Case{false, 0.0, 5.0}, Case{true, 5.0, 10.0}, Case{true, 10.0, 15.0}, Case{false, 10.0, 5.0}}) {
        provider.TrySchedulingDelayedCachingRoutine(c.applyBackOff);
        // Passing true makes an accepted second call visible: in the first row the back-off would
        // then read 5 instead of 0.
        provider.TrySchedulingDelayedCachingRoutine(true);  // one retry at a time
        EXPECT_DOUBLE_EQ(provider.BackOffSeconds(), c.backOffAfter);
        Harness().RunFor(c.waitSeconds - 0.5);
        EXPECT_TRUE(provider.RetryScheduled());
        Harness().RunFor(1.0);
        EXPECT_FALSE(provider.RetryScheduled());
    }
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Warning,
                                         "[AdMobInterstitialAdsProvider] Ad Failed To Load. Retrying in 15 seconds"));

    int announced = 0;
    provider.AddAvailabilityChangedHandler([&] { ++announced; });
    provider.OnAdLoaded();
    EXPECT_EQ(AdMobInterstitialAdsProvider::AdState(), AdState::Available);
    EXPECT_DOUBLE_EQ(provider.BackOffSeconds(), 0.0);
    // The state changes inside the client's call, but the handlers hear of it only on the next
    // step.
    EXPECT_EQ(announced, 0);
    Harness().Step();
    EXPECT_EQ(announced, 1);

    ShowResults results;
    provider.SetWatchedCallback(results.Get());
    provider.OnAdClosed();
    provider.OnAdClosed();
    Harness().Step();
    // Two closes before the step still give a single report. Closing alone counts as a success for
    // an interstitial, with no reward call needed, and clicked is false because the client never
    // reported leaving the application.
    EXPECT_EQ(results.calls, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(AdProviderPoolTest, AWaterfallAlternatesBetweenTwoReadyNetworks) {
    std::vector<std::unique_ptr<IAdProvider>> providers;
    providers.push_back(std::make_unique<TestVideoProvider>(Runner()));
    providers.push_back(std::make_unique<TestInterstitialProvider>(Runner()));
    AdProviderPool& pool = NewPool(std::move(providers));
    // Vungle is not in the pool, so it is left out and the remaining two keep their order.
    AdWaterfall waterfall(pool, Critical(), {AdProviderType::TestVideo, AdProviderType::Vungle, AdProviderType::TestInterstitial});
    EXPECT_EQ(waterfall.Sequence(), (std::vector<AdProviderType>{AdProviderType::TestVideo, AdProviderType::TestInterstitial}));

    // Nothing is ready while the networks load their first ads (2 s each, one after the other).
    Harness().Step();
    EXPECT_FALSE(waterfall.IsReady());
    // Two loads of 2 seconds in a row take 4 seconds; the rest is margin.
    Harness().RunFor(4.1);
    ASSERT_TRUE(pool.IsReady(AdProviderType::TestVideo));
    ASSERT_TRUE(pool.IsReady(AdProviderType::TestInterstitial));

    std::vector<AdProviderType> shownFirst;
    ShowResults results;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Harness().StepUntil([&] { return waterfall.IsReady(); }, 600));
        // The front is read before the show, because by the next round the network just shown has
        // given up its place at the front.
        shownFirst.push_back(waterfall.Sequence().front());
        ASSERT_TRUE(waterfall.ShowAd(results.Get(), VideoSource::CheatMenu));
        // While the ad shows the pool is a critical process and nothing else is ready.
        EXPECT_TRUE(Critical().HasCriticalProcess());
        EXPECT_FALSE(waterfall.IsReady());
        // The test networks end their show by themselves within this time, so no answer has to be
        // given here.
        Harness().RunFor(1.1);
        EXPECT_FALSE(Critical().HasCriticalProcess());
    }
    EXPECT_EQ(shownFirst, (std::vector<AdProviderType>{AdProviderType::TestVideo, AdProviderType::TestInterstitial,
                                                       AdProviderType::TestVideo}));
    EXPECT_EQ(results.calls, (std::vector<std::pair<bool, bool>>(3, {true, true})));
    // Two videos and one interstitial were counted, each in its own statistic.
    EXPECT_EQ(Stats().NumberOfVideosWatched(), 2);
    EXPECT_EQ(Stats().NumberOfInterstitialsWatched(), 1);
    // Three ads were shown, but the day's counter leaves out the interstitial.
    EXPECT_EQ(pool.VideosWatchedToday(), 2);
}

TEST_F(AdProviderPoolTest, TheDaysCounterStartsAgainAtTheFirstVideoAfterMidnight) {
    // The trusted clock starts at 2024-01-01 00:00 UTC, the device's zone is UTC.
    struct Case {
        const char* name;
        DateTime storedExpiry;
        // The expected count includes the show made in the loop. In the first row the stored 5 has
        // expired, so counting restarts and gives 1, and the expiry moves to the next midnight. In
        // the second row 5 becomes 6 and the expiry stays.
        std::int32_t countAfter;
        DateTime expiryAfter;
    };
    const DateTime start = HarnessStart();
    const std::vector<Case> cases = {
        {"expired at the midnight just passed", start.AddMinutes(-1), 1, start.AddDays(1)},
        {"expires tonight", start.AddDays(1), 6, start.AddDays(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are stored before the pool is built, so that the new pool starts from them.
        GameDict("AdProviderPool").Set(AdProviderPool::VideosWatchedTodayKey, 5);
        GameDict("AdProviderPool").Set(AdProviderPool::TodayExpireTimeKey, c.storedExpiry);
        ScriptedAdProvider& network = PoolWithScripted();
        // Building the pool resets nothing: the stored count decides what is cached.
        EXPECT_EQ(_pool->VideosWatchedToday(), 5);
        // A count of 5 lies beyond the two entries of the default sequence, so its last entry
        // applies.
        EXPECT_EQ(_pool->CurrentAdSequenceType(), AdSequenceType::Interstitial);
        ShowResults results;
        ASSERT_TRUE(_pool->ShowAd(AdProviderType::TestVideo, results.Get(), VideoSource::FreeKeys));
        network.Answer(true, false);
        EXPECT_EQ(_pool->VideosWatchedToday(), c.countAfter);
        EXPECT_EQ(_pool->TodayExpireTime(), c.expiryAfter);
        // Serialize writes the pool's counter to the storage dictionary that the next check reads.
        _pool->Serialize();
        EXPECT_EQ(GameDict("AdProviderPool").Get<std::int32_t>(AdProviderPool::VideosWatchedTodayKey, 0), c.countAfter);
    }
}

TEST_F(AdProviderPoolTest, AShowEndsOnceAndAShowWithoutAnswerEndsAsFailedAfterTheBoundedWait) {
    ScriptedAdProvider& network = PoolWithScripted();
    ShowResults results;
    ASSERT_TRUE(_pool->ShowAd(AdProviderType::TestVideo, results.Get(), VideoSource::FreeKeys));
    // A second show while one runs cannot start.
    ShowResults second;
    // The refused caller gets only the false return; its callback stays unused to the end of the
    // test.
    EXPECT_FALSE(_pool->ShowAd(AdProviderType::TestVideo, second.Get(), VideoSource::FreeKeys));
    EXPECT_FALSE(_pool->IsReady(AdProviderType::TestVideo));

    // No answer: the show runs until the wait is over, counted on frames.
    Harness().Step(static_cast<int>(AdAnswerTimeout::DefaultSeconds * 60) - 60);
    EXPECT_TRUE(_pool->IsWatchingAd());
    EXPECT_TRUE(Critical().HasCriticalProcess());
    EXPECT_TRUE(results.calls.empty());
    Harness().Step(120);
    EXPECT_FALSE(_pool->IsWatchingAd());
    EXPECT_FALSE(Critical().HasCriticalProcess());
    EXPECT_EQ(results.calls, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_EQ(Stats().NumberOfVideosWatched(), 0);

    // The network's late answer, and a repeated one, change nothing.
    network.Answer(true, true);
    network.Answer(true, true);
    EXPECT_EQ(results.calls.size(), 1u);
    EXPECT_EQ(Stats().NumberOfVideosWatched(), 0);
    EXPECT_TRUE(second.calls.empty());

    // The next show is answered twice: one callback, one video counted.
    ASSERT_TRUE(_pool->ShowAd(AdProviderType::TestVideo, results.Get(), VideoSource::FreeKeys));
    network.Answer(true, true);
    network.Answer(true, true);
    // The first pair is left from the show that timed out; only the second comes from this show.
    EXPECT_EQ(results.calls, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));
    EXPECT_EQ(Stats().NumberOfVideosWatched(), 1);
    EXPECT_EQ(Stats().NumberOfVideosClicked(), 1);
}

TEST_F(AdProviderPoolTest, ANetworkThatRefusesTheShowRegistersAndCountsNothing) {
    ScriptedAdProvider& network = PoolWithScripted();
    // The network now returns false from ShowAd without keeping the callback, so no later answer
    // could end the show.
    network.acceptShows = false;
    ShowResults results;
    EXPECT_FALSE(_pool->ShowAd(AdProviderType::TestVideo, results.Get(), VideoSource::FreeKeys));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "Failed to ShowAd for 'TestVideo'"));
    EXPECT_FALSE(_pool->IsWatchingAd());
    EXPECT_FALSE(Critical().HasCriticalProcess());
    AdWaterfall waterfall(*_pool, Critical(), {AdProviderType::TestVideo});
    EXPECT_FALSE(waterfall.ShowAd(results.Get(), VideoSource::FreeKeys));
    EXPECT_TRUE(Harness().Log().Contains(engine::LogType::Error, "[AdWaterfall] Failed to ShowAd for 'TestVideo'"));
    EXPECT_TRUE(results.calls.empty());
    // Both attempts reached the network, one straight from the pool and one through the waterfall:
    // a refusal does not make the network unready.
    EXPECT_EQ(network.shows, 2);
}

TEST_F(AdProviderPoolTest, AnotherCriticalProcessKeepsEveryWaterfallUnready) {
    PoolWithScripted();
    AdWaterfall waterfall(*_pool, Critical(), {AdProviderType::TestVideo});
    EXPECT_TRUE(waterfall.IsReady());
    // Only the address matters, as the identity of the process; the same address must be used to
    // unregister it.
    const int purchase = 0;
    Critical().RegisterCriticalProcess(&purchase);
    EXPECT_FALSE(waterfall.IsReady());
    ShowResults results;
    // The network itself would accept this show; it is the registered process that makes the
    // waterfall refuse, without calling the callback.
    EXPECT_FALSE(waterfall.ShowAd(results.Get(), VideoSource::FreeKeys));
    Critical().UnregisterCriticalProcess(&purchase);
    EXPECT_TRUE(waterfall.IsReady());
}

}  // namespace
}  // namespace kor::testing
