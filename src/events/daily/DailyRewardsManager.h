// The daily rewards: a configured streak of amounts, one per consecutive day the player comes back.
// Each new day stores that day's reward and offers it in a popup shortly after the first start of the
// day; a rewarded video doubles it, and when no video is ready after a few minutes of play the reward
// is doubled anyway. A missed day starts the next configured streak. Rewards not collected stay
// stored and are paid with the next collection.
//
// A day-based manager built by the game last of all, on its "DailyRewardsManager" sub-dictionary. It
// runs from a minimum level once the initial tutorial is finished. It has no timer: a day lapses at
// construction, at a level-up and when the initial tutorial finishes. A source of local notifications
// (the reminders to come back for the reward).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "currency/Currency.h"
#include "economy/state/GameState.h"
#include "foundation/messaging/Callback.h"
#include "foundation/notifications/IHasNotification.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/DailyManager.h"
#include "foundation/values/DateTime.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor {

class DailyRewardsProperties;
class GameStats;
class IVideoAdPlacement;
class PopupManager;

class DailyRewardsManager final : public DailyManager, public IHasNotification {
public:
    static constexpr int RewardMultiplier = 2;
    // The local notification identifier of the reminders: a newer plan replaces an older one.
    static constexpr std::int32_t NotificationIdentifier = 3;
    static constexpr std::string_view FirstNotificationKey = "notification_daily_reward1";
    static constexpr std::string_view SecondNotificationKey = "notification_daily_reward2";

    static constexpr std::string_view StreakIndexKey = "streakIndex";
    static constexpr std::string_view DayIndexKey = "dayIndex";
    static constexpr std::string_view HasCollectedKey = "hasCollected";
    static constexpr std::string_view StoredRewardsKey = "storedRewards";
    static constexpr std::string_view ThresholdKey = "showDailyRewardWithoutVideoTimeTreshhold";
    static constexpr std::string_view TriedToOpenKey = "triedToOpenDailyReward";
    static constexpr std::string_view RewardIsDoubledKey = "rewardIsDoubled";
    static constexpr std::string_view HasStoredLastRewardKey = "hasStoredLastReward";

    using VideoWatchedCallback = Callback<void(const Currency& doubledReward)>;
    using VideoCanceledCallback = Callback<void()>;

    // None of the collaborators is owned; all outlive the manager. The video placement may be none
    // (no video is ever offered; the reward is then doubled after the wait).
    DailyRewardsManager(StorageDictionary storage, GameState& gameState, PopupManager& popupManager,
                        TutorialManager& tutorialManager, GameStats& gameStats,
                        const DailyRewardsProperties& properties, IVideoAdPlacement* videoPlacement);
    ~DailyRewardsManager() override;
    DailyRewardsManager(const DailyRewardsManager&) = delete;
    DailyRewardsManager& operator=(const DailyRewardsManager&) = delete;

    // The level is at least the minimum and the initial tutorial is finished.
    bool IsEnabled() const;
    // The video placement can show a video now.
    bool CanDoubleReward() const;
    bool RewardIsDoubled() const { return _rewardIsDoubled; }
    // A video for the doubling is being shown.
    bool IsBusy() const { return _isBusy; }

    std::int32_t StreakIndex() const { return _streakIndex; }
    std::int32_t DayIndex() const { return _dayIndex; }
    bool HasCollected() const { return _hasCollected; }
    bool HasShownPopup() const { return _hasShownPopup; }
    const std::vector<Currency>& StoredRewards() const { return _storedRewards; }
    const std::vector<Currency>& Streak() const { return _streak; }
    // When the popup opens without a video; MinValue while no wait runs.
    const DateTime& Threshold() const { return _threshold; }

    // Pays today's and every older stored reward; nothing once today's were collected.
    void Collect();
    // Shows a video to double today's reward. Exactly one of the callbacks runs, and the manager is
    // no longer busy when it does: the watched one with the doubled reward, the cancelled one when the
    // video fails, is cancelled, or cannot start (at once, then). Nothing while busy.
    void WatchVideo(VideoWatchedCallback videoWatchedCallback, VideoCanceledCallback videoCanceledCallback);
    // Replaces today's reward by the same currency times RewardMultiplier; returns it.
    Currency DoubleReward();

    void Serialize() override;
    std::vector<PlannedNotification> GetNotifications() const override;

    // Drops every subscription; a video still running pays nothing afterwards. A second call does nothing.
    void Release();

protected:
    void OnDayLapsed(TimeSpan timeSinceLapse) override;

private:
    bool CanOpenPopup() const;
    void TryOpenPopup();
    void OpenPopup();
    void ResetStreak();
    void SelectStreak();
    void BeginWait();
    void EndWait();
    void OnVideoEnded(bool success, VideoWatchedCallback watched, VideoCanceledCallback canceled);

    void OnVisuallyLevelledUp(std::int32_t level);
    void OnTutorialFinished(Tutorial& tutorial);
    void OnSecondsPlayedChanged();
    void OnAvailabilityChanged();

    GameState* _gameState;                      // not owned
    PopupManager* _popupManager;                // not owned
    TutorialManager* _tutorialManager;          // not owned
    GameStats* _gameStats;                      // not owned
    const DailyRewardsProperties* _properties;  // not owned
    IVideoAdPlacement* _videoPlacement;         // not owned; may be none

    std::int32_t _streakIndex = 0;
    std::int32_t _dayIndex = 0;
    bool _hasCollected = false;
    std::vector<Currency> _storedRewards;
    DateTime _threshold = DateTime::MinValue;
    bool _triedToOpen = false;
    bool _rewardIsDoubled = false;
    bool _hasStoredLastReward = false;
    bool _hasShownPopup = false;
    bool _isBusy = false;
    std::vector<Currency> _streak;

    bool _levelSubscribed = false;
    bool _tutorialSubscribed = false;
    bool _playedTimeSubscribed = false;
    bool _availabilitySubscribed = false;
    bool _released = false;
    // Expires with the manager: a video callback that comes after it checks it first.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);

    GameState::VisuallyLevelledUpEventHandler _levelHandler{
        GameState::VisuallyLevelledUpEventHandler::Bind(this, &DailyRewardsManager::OnVisuallyLevelledUp)};
    TutorialManager::TutorialEventHandler _tutorialHandler{
        TutorialManager::TutorialEventHandler::Bind(this, &DailyRewardsManager::OnTutorialFinished)};
    GameState::SecondsPlayedChangedEventHandler _secondsPlayedHandler{
        GameState::SecondsPlayedChangedEventHandler::Bind(this, &DailyRewardsManager::OnSecondsPlayedChanged)};
    Callback<void()> _availabilityHandler{Callback<void()>::Bind(this, &DailyRewardsManager::OnAvailabilityChanged)};
};

}  // namespace kor
