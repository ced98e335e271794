/*
 * Keeps a list of unpaid rewards whose last entry is today's, and decides when to offer it. A
 * lapsed day moves the day index, appends the reward and tries to open the popup. That attempt
 * opens it at once if a video is ready and otherwise begins a wait, during which played-time and
 * availability events repeat the attempt. The popup is requested at most once per manager object,
 * after which WatchVideo may double the last entry and Collect pays the whole list. The
 * constructor reads the state that Serialize writes, under the same keys.
 */
#include "events/daily/DailyRewardsManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "analytics/IVideoAdPlacement.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Log.h"
#include "events/daily/DailyRewardPopupRequest.h"
#include "events/daily/DailyRewardsProperties.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

DailyRewardsManager::DailyRewardsManager(StorageDictionary storage, GameState& gameState, PopupManager& popupManager,
                                         TutorialManager& tutorialManager, GameStats& gameStats,
                                         const DailyRewardsProperties& properties, IVideoAdPlacement* videoPlacement)
    : DailyManager(std::move(storage)),
      _gameState(&gameState),
      _popupManager(&popupManager),
      _tutorialManager(&tutorialManager),
      _gameStats(&gameStats),
      _properties(&properties),
      _videoPlacement(videoPlacement) {
    const StorageDictionary& stored = Storage();
    // A missing key yields the value of a fresh start, so an empty storage needs no special case.
    _streakIndex = stored.Get<std::int32_t>(StreakIndexKey, 0);
    _dayIndex = stored.Get<std::int32_t>(DayIndexKey, 0);
    _hasCollected = stored.Get<bool>(HasCollectedKey, false);
    if (stored.Contains(StoredRewardsKey))
        for (const StorageDictionary& currency : stored.GetList<StorageDictionary>(StoredRewardsKey))
            _storedRewards.emplace_back(currency);
    _threshold = stored.GetDateTime(ThresholdKey, DateTime::MinValue);
    _triedToOpen = stored.Get<bool>(TriedToOpenKey, false);
    _rewardIsDoubled = stored.Get<bool>(RewardIsDoubledKey, false);
    _hasStoredLastReward = stored.Get<bool>(HasStoredLastRewardKey, false);
    // The game registers the manager with the local notification manager as a source of reminders.

    if (_gameState->Level() < _properties->UnlockLevel()) {
        // Subscribed only if the level is too low at construction. The handler then stays until
        // Release, so later level-ups also check for a lapsed day.
        _gameState->VisuallyLevelledUpEvent += _levelHandler;
        _levelSubscribed = true;
    }
    if (!_tutorialManager->InitialTutorialFinished()) {
        _tutorialManager->TutorialFinishedEvent += _tutorialHandler;
        _tutorialSubscribed = true;
    }
    // The streak must be chosen before a day can lapse, because OnDayLapsed compares the day index
    // with its size.
    SelectStreak();
    if (IsEnabled()) TryLapseDay();
    // Needed even if no day lapsed: a reward left uncollected in an earlier run is offered again
    // here.
    TryOpenPopup();
    // Once the popup has been shown this start, a video becoming ready changes nothing.
    if (_videoPlacement != nullptr && !_hasShownPopup) {
        _videoPlacement->AvailabilityChangedEvent() += _availabilityHandler;
        _availabilitySubscribed = true;
    }
}

DailyRewardsManager::~DailyRewardsManager() { Release(); }

// Each flag records a subscription really made, so only those are removed. The placement is
// touched only behind its flag, which is never set when there is no placement. Resetting _alive
// makes the check in a pending video callback fail.
void DailyRewardsManager::Release() {
    if (_released) return;
    _released = true;
    _alive.reset();
    if (_levelSubscribed) _gameState->VisuallyLevelledUpEvent -= _levelHandler;
    if (_tutorialSubscribed) _tutorialManager->TutorialFinishedEvent -= _tutorialHandler;
    if (_playedTimeSubscribed) _gameState->SecondsPlayedChangedEvent -= _secondsPlayedHandler;
    if (_availabilitySubscribed) _videoPlacement->AvailabilityChangedEvent() -= _availabilityHandler;
    _levelSubscribed = _tutorialSubscribed = _playedTimeSubscribed = _availabilitySubscribed = false;
}

bool DailyRewardsManager::IsEnabled() const {
    return _gameState->Level() >= _properties->UnlockLevel() && _tutorialManager->InitialTutorialFinished();
}

bool DailyRewardsManager::CanDoubleReward() const { return _videoPlacement != nullptr && _videoPlacement->IsReady(); }

// _hasShownPopup is not stored, so an uncollected reward can be offered again after a restart. The
// check for stored rewards also guarantees OpenPopup a last element to read.
bool DailyRewardsManager::CanOpenPopup() const {
    return IsEnabled() && !_streak.empty() && !_hasShownPopup && !_hasCollected && !_storedRewards.empty();
}

void DailyRewardsManager::SelectStreak() {
    const auto& streaks = _properties->StreakProperties();
    if (streaks.empty()) {
        // The configuration is expected to hold at least one streak; without one nothing is offered.
        _streak.clear();
        return;
    }
    const auto count = static_cast<std::int64_t>(streaks.size());
    // The stored index keeps growing and only the position is wrapped. With 3 streaks, 7 gives 1.
    // Adding count before the second remainder handles negatives: -1 gives 2.
    const std::int64_t index = ((static_cast<std::int64_t>(_streakIndex) % count) + count) % count;
    _streak = streaks[static_cast<std::size_t>(index)]->Rewards();
}

// Moves on to the next configured streak rather than repeating the current one. Stored rewards are
// left alone, so unpaid days survive the change. The index must be raised before SelectStreak
// reads it.
void DailyRewardsManager::ResetStreak() {
    _hasCollected = false;
    ++_streakIndex;
    _dayIndex = 0;
    SelectStreak();
}

void DailyRewardsManager::OnDayLapsed(TimeSpan timeSinceLapse) {
    if (!IsEnabled()) return;
    const double daysLapsed = timeSinceLapse.TotalDays();
    // The wait for a video belongs to the day that ended.
    _triedToOpen = false;
    // Whether yesterday's reward was collected plays no part here; coming back in time is enough
    // to advance.
    if (daysLapsed < 1 && _hasStoredLastReward) {
        _hasCollected = false;
        ++_dayIndex;
        // After the last day of a three-day streak the index goes from 2 to 3, which is no longer
        // below the size, so the next streak starts at day 0.
        if (_dayIndex >= static_cast<std::int32_t>(_streak.size())) ResetStreak();
    } else {
        // A whole day missed (or no reward ever stored): the next streak starts.
        ResetStreak();
        _hasStoredLastReward = false;
    }
    // With no streak configured the size is 0 and nothing is stored. The check also keeps a stored
    // index outside the streak from being used.
    if (_dayIndex >= 0 && _dayIndex < static_cast<std::int32_t>(_streak.size())) {
        // Appending keeps today's reward last, which DoubleReward, OpenPopup and Collect rely on.
        _storedRewards.push_back(_streak[static_cast<std::size_t>(_dayIndex)]);
        _hasStoredLastReward = true;
        // The flag speaks of today's reward: the new day's has not been doubled. Left standing, it
        // would keep an uncollected doubled day from offering the new day's video.
        _rewardIsDoubled = false;
    }
    TryOpenPopup();
}

// Can be called at any moment and as often as events arrive. Suppose the wait is 2 minutes and no
// video is ready at 10:00: the first call sets the threshold to 10:02, calls before that do
// nothing, and the first one from 10:02 on doubles the reward and opens the popup. A reward
// already doubled skips the wait and is not doubled again.
void DailyRewardsManager::TryOpenPopup() {
    if (!CanOpenPopup()) return;
    if (CanDoubleReward()) {
        OpenPopup();
    } else if (!_triedToOpen && !_rewardIsDoubled) {
        BeginWait();
    } else if (_threshold <= AntiCheatDateTime::UtcNow()) {
        // Doubling has to come first, because OpenPopup hands the last stored reward to the
        // request.
        if (!_rewardIsDoubled) DoubleReward();
        OpenPopup();
    }
}

void DailyRewardsManager::BeginWait() {
    // Sends the next attempt to the threshold check. Without it each attempt would begin a new
    // wait and push the threshold further away.
    _triedToOpen = true;
    // A new day clears _triedToOpen but leaves the subscription standing, so a second wait must
    // not subscribe again.
    if (!_playedTimeSubscribed) {
        _gameState->SecondsPlayedChangedEvent += _secondsPlayedHandler;
        _playedTimeSubscribed = true;
    }
    // The wait is measured by the clock, not by seconds played; the played-time event only prompts
    // the check.
    _threshold = AntiCheatDateTime::UtcNow().AddMinutes(_properties->MinutesUntilDailyRewardIsShownWithoutAVideo());
}

void DailyRewardsManager::EndWait() {
    if (_playedTimeSubscribed) {
        _gameState->SecondsPlayedChangedEvent -= _secondsPlayedHandler;
        _playedTimeSubscribed = false;
    }
    _triedToOpen = false;
}

void DailyRewardsManager::OpenPopup() {
    _threshold = DateTime::MinValue;
    // Set before the request, so that an attempt made while it is handled stops in CanOpenPopup.
    _hasShownPopup = true;
    // This may run from inside the availability handler itself, which then removes its own
    // subscription.
    if (_availabilitySubscribed) {
        _videoPlacement->AvailabilityChangedEvent() -= _availabilityHandler;
        _availabilitySubscribed = false;
    }
    if (_triedToOpen || _playedTimeSubscribed) EndWait();
    _popupManager->RequestPopup(std::make_shared<DailyRewardPopupRequest>(_streak, _dayIndex, _storedRewards.back()));
}

// Touches only the last entry and does not look at _rewardIsDoubled: a reward of 50 becomes 100,
// and a second call would make it 200. With nothing stored it returns Invalid and leaves the flag
// alone.
Currency DailyRewardsManager::DoubleReward() {
    if (_storedRewards.empty()) return Currency::Invalid;
    const Currency last = _storedRewards.back();
    _storedRewards.pop_back();
    _storedRewards.push_back(last.Multiply(Decimal(RewardMultiplier)));
    _rewardIsDoubled = true;
    return _storedRewards.back();
}

void DailyRewardsManager::WatchVideo(VideoWatchedCallback videoWatchedCallback,
                                     VideoCanceledCallback videoCanceledCallback) {
    // A call while a video runs is dropped, and neither of its callbacks is run.
    if (_isBusy) return;
    _isBusy = true;
    bool started = false;
    if (_videoPlacement != nullptr) {
        // The lambda holds a weak pointer beside this, and must test it before touching any
        // member.
        std::weak_ptr<const bool> alive = _alive;
        // The callbacks are copied into the lambda, so the cancelled one is still intact for the
        // case where no video starts. That case relies on ShowAd not calling back after returning
        // false.
        started = _videoPlacement->ShowAd(
            [this, alive, watched = videoWatchedCallback, canceled = videoCanceledCallback](bool success, bool) {
                if (alive.expired()) return;  // the game ended while the video ran
                OnVideoEnded(success, watched, canceled);
            },
            VideoSource::DoubleDailyReward);
    }
    // No video could start (none loaded, the placement busy with another): the popup hears at once
    // that there is none, instead of waiting for an answer that never comes.
    if (!started) OnVideoEnded(false, {}, std::move(videoCanceledCallback));
}

void DailyRewardsManager::OnVideoEnded(bool success, VideoWatchedCallback watched, VideoCanceledCallback canceled) {
    // Not busy any more before the popup hears of it, so the popup may ask again from its callback.
    _isBusy = false;
    if (success) {
        // The doubling happens as the argument is evaluated, so without a watched callback the
        // reward stays as it was.
        if (watched) watched(DoubleReward());
    } else if (canceled) {
        canceled();
    }
}

void DailyRewardsManager::Collect() {
    if (_streak.empty() || _hasCollected) return;
    _rewardIsDoubled = false;
    // Set before anything is paid, so a call that comes back here during the payments returns at
    // once.
    _hasCollected = true;
    // The day index counts from 0: in a streak of 7 the last day is 6, and 6 + 1 equals the size.
    if (static_cast<std::int32_t>(_streak.size()) == _dayIndex + 1) _gameStats->AddNumberOfDailyBonusStreaksCompleted(1);
    // Today's reward (the last) flies to its counter; the older ones are paid without icons.
    const std::vector<Currency> rewards = std::move(_storedRewards);
    _storedRewards.clear();
    // Runs from the back, so today's reward is paid first: three rewards give i = 2, 1, 0. The
    // test comes before the decrement takes effect in the body, so an empty list is skipped and
    // the unsigned index never wraps within it.
    for (std::size_t i = rewards.size(); i-- > 0;) {
        const bool today = i + 1 == rewards.size();
        _gameState->EarnCurrencies(rewards[i], CurrenciesEarnedReason::DailyReward,
                                   FlyingCurrenciesData(nullptr, today ? 1 : 0));
    }
}

// _hasShownPopup and _isBusy are left out on purpose of scope: they describe only the current run.
void DailyRewardsManager::Serialize() {
    DailyManager::Serialize();
    const StorageDictionary& stored = Storage();
    stored.Set(StreakIndexKey, _streakIndex);
    stored.Set(DayIndexKey, _dayIndex);
    stored.Set(HasCollectedKey, _hasCollected);
    stored.Set(StoredRewardsKey, _storedRewards, [](const Currency& currency) { return currency.Serialize(); });
    stored.Set(ThresholdKey, _threshold);
    stored.Set(TriedToOpenKey, _triedToOpen);
    stored.Set(RewardIsDoubledKey, _rewardIsDoubled);
    stored.Set(HasStoredLastRewardKey, _hasStoredLastReward);
}

// The moments are counted back or forward from the end of the current day. With midnight as the
// end and 14:00 now, an uncollected reward gives -7200 seconds for noon, which is dropped, and
// 14400 for 18:00. Once collected, the plan holds 79200 and 100800 seconds.
std::vector<PlannedNotification> DailyRewardsManager::GetNotifications() const {
    std::vector<PlannedNotification> notifications;
    if (!IsEnabled() || !EndTimestampUTC()) return notifications;
    const DateTime end = *EndTimestampUTC();
    const DateTime now = AntiCheatDateTime::UtcNow();
    // Whole seconds from now to the moment: the device clock's offset from the trusted one cancels out.
    auto delay = [&now](const DateTime& moment) {
        // Truncation turns a moment less than a second ahead into 0, which the checks for an
        // uncollected reward then drop.
        return static_cast<std::int64_t>(std::trunc((moment - now).TotalSeconds()));
    };
    auto plan = [&notifications](std::int64_t seconds, std::string_view key) {
        notifications.push_back({seconds, std::string(key), false, NotificationIdentifier});
    };
    if (_hasCollected) {
        // Noon and 18:00 of the next local day.
        plan(delay(end.Add(TimeSpan::FromDays(0.5))), FirstNotificationKey);
        plan(delay(end.Add(TimeSpan::FromDays(0.75))), SecondNotificationKey);
    } else {
        // Noon and 18:00 of today, while still ahead.
        if (const std::int64_t seconds = delay(end.Add(TimeSpan::FromDays(-0.5))); seconds > 0)
            plan(seconds, FirstNotificationKey);
        if (const std::int64_t seconds = delay(end.Add(TimeSpan::FromDays(-0.25))); seconds >= 1)
            plan(seconds, SecondNotificationKey);
    }
    return notifications;
}

void DailyRewardsManager::OnVisuallyLevelledUp(std::int32_t /*level*/) {
    if (IsEnabled()) TryLapseDay();
}

void DailyRewardsManager::OnTutorialFinished(Tutorial& /*tutorial*/) {
    // The event can arrive while the initial tutorial is still unfinished, so the subscription is
    // kept until it is done.
    if (!_tutorialManager->InitialTutorialFinished()) return;
    if (_tutorialSubscribed) {
        _tutorialManager->TutorialFinishedEvent -= _tutorialHandler;
        _tutorialSubscribed = false;
    }
    if (IsEnabled()) TryLapseDay();
}

// Subscribed only from BeginWait to EndWait, so it costs nothing outside a wait.
void DailyRewardsManager::OnSecondsPlayedChanged() { TryOpenPopup(); }

// A video that becomes ready during the wait opens the popup at once with the reward not yet
// doubled, leaving the doubling to the video.
void DailyRewardsManager::OnAvailabilityChanged() { TryOpenPopup(); }

}  // namespace kor
