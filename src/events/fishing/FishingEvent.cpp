/*
 * Ties the fishing quest, the minigame and the number of open spots to the player's rod balance. A
 * balance change can start the event; quest and minigame callbacks lead to TryStopQuest and
 * TryStopEvent, which decide what ends. The quest is tried first, because stopping it may at once
 * build the next one, and that keeps the event going. A minigame in progress holds both checks
 * back until StopMinigame. The spot count is derived from quest time, the configured start count
 * and _timesPlayed, and is recomputed rather than saved.
 */
#include "events/fishing/FishingEvent.h"

#include <cmath>
#include <utility>

#include "analytics/Analytics.h"
#include "currency/CurrenciesEarnedReason.h"
#include "currency/FlyingCurrenciesData.h"
#include "events/fishing/SpecialQuestPopupRequest.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/screens/ScreenView.h"

namespace kor {

FishingEvent::FishingEvent(StorageDictionary storage, const FishingEventProperties& properties,
                           QuestFactory& questFactory, GameState& gameState, PopupManager& popupManager,
                           RoutineRunner& routineRunner, Timing& timing)
    : _storage(std::move(storage)),
      _properties(&properties),
      _questFactory(&questFactory),
      _gameState(&gameState),
      _popupManager(&popupManager),
      _routineRunner(&routineRunner),
      _timing(&timing) {
    // The local notification manager (which would collect GetNotifications) is not built yet.
    _isActive = _storage.Get<bool>(IsActiveKey, false);
    _timesPlayed = _storage.Get<std::int32_t>(TimesPlayedKey, 0);
    // The quest has to exist before UpdateActiveLocations, which reads its elapsed time.
    if (_isActive) StartQuest();
    UpdateActiveLocations();
    _gameState->SecondsPlayedChangedEvent += _secondsPlayedHandler;
    _gameState->BalanceChangedEvent += _balanceHandler;
    // Settles a restored quest that has already expired, then an event left with no rods and no
    // open quest.
    TryStopQuest();
    TryStopEvent();
}

FishingEvent::~FishingEvent() { Release(); }

// The flag makes a second call harmless, so the game may release early and the destructor still
// call this. The handlers are bound to this object and must leave the longer-lived game state
// before it goes.
void FishingEvent::Release() {
    if (_released) return;
    _released = true;
    _gameState->SecondsPlayedChangedEvent -= _secondsPlayedHandler;
    _gameState->BalanceChangedEvent -= _balanceHandler;
    if (_currentMinigame) {
        _currentMinigame->FinishedEvent -= _minigameFinishedHandler;
        _currentMinigame.reset();
    }
    if (_fishingQuest) {
        _fishingQuest->StartedEvent -= _questStartedHandler;
        _fishingQuest->QuestStateChangedEvent -= _questStateHandler;
        _fishingQuest->ExpiredEvent -= _questExpiredHandler;
        _fishingQuest->Release();
    }
}

bool FishingEvent::CanStartQuest() const {
    return _gameState->Balance().GetValue(std::string(GameState::FishingRodCurrency)) > Decimal(0);
}

// Elapsed time is the duration minus the time left: with 3600 s in all, 2950 s left and an
// interval of 300 s, 650 / 300 is truncated to 2 extra spots.
std::int32_t FishingEvent::LocationsActiveOverTime() const {
    if (!_fishingQuest || !_fishingQuest->IsActive()) return 0;
    const double elapsed = _fishingQuest->DurationSeconds() - _fishingQuest->TimeLeft().TotalSeconds();
    const double intervals = elapsed / static_cast<double>(_properties->LocationsIntervalSeconds());
    // An interval of 0 divides to infinity or NaN, which counts as no extra spots.
    if (!std::isfinite(intervals)) return 0;
    const double truncated = std::trunc(intervals);
    if (truncated <= 0) return 0;
    // Capped because casting a double beyond the int32 range is undefined behaviour.
    return truncated >= 2147483647.0 ? 2147483647 : static_cast<std::int32_t>(truncated);
}

// With 2 spots from quest time, 4 at the start and 3 plays, 3 remain. This runs whenever the
// seconds played change, so listeners are told only of a new value.
void FishingEvent::UpdateActiveLocations() {
    const std::int32_t value = LocationsActiveOverTime() + _properties->StartLocationsActive() - _timesPlayed;
    if (value == _activeLocations) return;
    _activeLocations = value;
    ActiveLocationsChangedEvent.Invoke(value);
}

void FishingEvent::TryStartEvent() {
    if (!_isActive && CanStartQuest()) StartEvent();
}

// The quest is built and the flag set before IsActiveChangedEvent, so its listeners can read both
// from the event.
void FishingEvent::StartEvent() {
    StartQuest();
    _timesPlayed = 0;
    UpdateActiveLocations();
    _isActive = true;
    IsActiveChangedEvent.Invoke(true);
}

// TryStopEvent calls this only without rods, so StopQuest does not build a successor here.
void FishingEvent::StopEvent() {
    StopQuest();
    _isActive = false;
    IsActiveChangedEvent.Invoke(false);
}

// Builds the quest and subscribes to it; an existing quest is kept, which prevents double
// subscription. OnQuestStarted reports the moment it begins to run.
void FishingEvent::StartQuest() {
    if (_fishingQuest) return;
    _fishingQuest = std::make_unique<SpecialQuest>(_storage.GetStorageDict(FishingQuestKey), _properties->QuestProperties(),
                                                   *_questFactory, *_gameState, *_routineRunner);
    _fishingQuest->StartedEvent += _questStartedHandler;
    _fishingQuest->QuestStateChangedEvent += _questStateHandler;
    _fishingQuest->ExpiredEvent += _questExpiredHandler;
}

// An expired quest whose reward can still be collected stays until it is collected.
void FishingEvent::TryStopQuest() {
    if (_fishingQuest && !_fishingQuest->CanCollect() && _fishingQuest->IsExpired() && !MinigameRunning()) StopQuest();
}

// A quest that is neither completed nor expired is not over, so the event stays active for it even
// when no rods are left.
void FishingEvent::TryStopEvent() {
    const bool questOver = !_fishingQuest || (!_fishingQuest->CanCollect() &&
                                              (_fishingQuest->IsCompleted() || _fishingQuest->IsExpired()));
    if (questOver && _isActive && !MinigameRunning() && !CanStartQuest()) StopEvent();
}

void FishingEvent::StopQuest() {
    if (!_fishingQuest) return;
    _fishingQuest->StartedEvent -= _questStartedHandler;
    _fishingQuest->QuestStateChangedEvent -= _questStateHandler;
    _fishingQuest->ExpiredEvent -= _questExpiredHandler;
    // Set without raising ActiveLocationsChangedEvent; the next UpdateActiveLocations then
    // announces any count other than 0, even one equal to the old count.
    _activeLocations = 0;
    _timesPlayed = 0;
    // The quest may be the one calling us (its collection): it is kept until the next stop, when
    // that call has long returned.
    _fishingQuest->Release();
    // Leaves _fishingQuest null, so listeners to QuestStoppedEvent find no quest and StartQuest
    // passes its guard.
    _droppedQuest = std::move(_fishingQuest);
    // Removed before StartQuest asks for the same key, so the next quest does not get the stopped
    // one's state.
    _storage.Remove(FishingQuestKey);
    QuestStoppedEvent.Invoke();
    if (CanStartQuest()) StartQuest();
}

void FishingEvent::OnQuestStarted() {
    Analytics::FishingQuestStarted();
    QuestStartedEvent.Invoke();
}

void FishingEvent::OnQuestExpired() {
    TryStopQuest();
    Analytics::FishingQuestExpired();
    TryStopEvent();
}

void FishingEvent::OnQuestStateChanged(QuestState state) {
    if (state == QuestState::Completed) {
        // The start time and the reward are read while the quest is still held; StopQuest moves it
        // away.
        const auto elapsed = static_cast<std::int64_t>((AntiCheatDateTime::UtcNow() - _fishingQuest->StartTime()).TotalSeconds());
        Analytics::FishingRewardCollected(_fishingQuest->Quest().Reward(), elapsed);
        // A collected quest is stopped outright, without the conditions of TryStopQuest.
        StopQuest();
    } else if (state == QuestState::Achieved) {
        QuestAchievedEvent.Invoke();
    }
    TryStopEvent();
}

void FishingEvent::OnSecondsPlayedChanged() { UpdateActiveLocations(); }

void FishingEvent::OnBalanceChanged(const Currencies& /*oldBalance*/, const Currencies& /*newBalance*/,
                                    const FlyingCurrenciesData& /*data*/) {
    TryStartEvent();
}

void FishingEvent::OpenQuestPopup() {
    if (!_fishingQuest) return;
    _popupManager->RequestPopup(std::make_shared<SpecialQuestPopupRequest>(
        *_fishingQuest, Localization::Key("fishing"), Localization::Key("fishing_banner"), UISpriteType::FishingQuestIcon,
        std::string(ScreenView::ScreenPopupSpecialQuestFishing)));
}

FishingMinigame& FishingEvent::StartMinigame() {
    if (_currentMinigame) return *_currentMinigame;
    _currentMinigame = std::make_unique<FishingMinigame>(*_routineRunner, *_timing, _properties->MinigameProperties());
    _currentMinigame->FinishedEvent += _minigameFinishedHandler;
    return *_currentMinigame;
}

// The spot count follows at the next UpdateActiveLocations, at the latest in StopMinigame.
void FishingEvent::OnMinigameFinished(std::int32_t /*score*/) { ++_timesPlayed; }

void FishingEvent::StopMinigame() {
    if (!_currentMinigame) return;
    // Paid while the minigame still exists: its score is needed, and its presence holds back
    // TryStopQuest and TryStopEvent should the payment set off callbacks.
    _gameState->EarnCurrencies(Currency("Fish", Decimal(_currentMinigame->Score())), CurrenciesEarnedReason::Fishing,
                               FlyingCurrenciesData(nullptr, 1));
    // Unsubscribed first: a minigame stopped before its end does not count as a play.
    _currentMinigame->FinishedEvent -= _minigameFinishedHandler;
    _currentMinigame->StopPlaying();
    // From here MinigameRunning is false, so the two checks below can end what was waiting.
    _currentMinigame.reset();
    UpdateActiveLocations();
    TryStopQuest();
    TryStopEvent();
}

std::vector<PlannedNotification> FishingEvent::GetNotifications() const {
    std::vector<PlannedNotification> notifications;
    if (!_isActive || !_fishingQuest || !_fishingQuest->IsActive()) return notifications;
    // The end moved to the device clock, minus the reminder's lead, minus the device's now: the
    // clocks' offset cancels, leaving the trusted time left.
    const double seconds = (_fishingQuest->EndTime() - AntiCheatDateTime::UtcNow()).TotalSeconds() -
                           NotificationMinutesBeforeQuestEnd * 60.0;
    const auto whole = static_cast<std::int64_t>(std::trunc(seconds));
    // With 40 minutes left, 2400 - 900 plans the reminder in 1500 s; with 15 minutes or less there
    // is none.
    if (whole > 0) {
        // The reminder's text names its lead (15 minutes) itself, in each language's own digits.
        notifications.push_back({whole, std::string(NotificationKey), false, std::nullopt});
    }
    return notifications;
}

void FishingEvent::Serialize() {
    _storage.Set(IsActiveKey, _isActive);
    _storage.Set(TimesPlayedKey, _timesPlayed);
    // Without a quest the key is removed, so an old quest is not restored on the next load.
    if (_fishingQuest)
        _storage.Set(FishingQuestKey, _fishingQuest->Serialize());
    else
        _storage.Remove(FishingQuestKey);
}

}  // namespace kor
