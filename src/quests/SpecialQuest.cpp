/*
 * Puts a paid start and a time limit around an ordinary quest. StartQuest asks the game state for
 * the cost, and the answer arrives in OnPaid, which sets the times and starts the deadline
 * routine; that routine marks the quest expired and announces it. The flags and both times are
 * stored, so a reloaded quest resumes against the same deadline.
 */
#include "quests/SpecialQuest.h"

#include <utility>

#include "currency/CurrenciesSpentReason.h"
#include "economy/state/GameState.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

SpecialQuest::SpecialQuest(const StorageDictionary& storage, const SpecialQuestProperties& properties,
                           QuestFactory& questFactory, GameState& gameState, RoutineRunner& routineRunner)
    : _properties(&properties),
      _gameState(&gameState),
      _routineRunner(&routineRunner),
      _quest(std::make_unique<kor::Quest>(storage.Contains(QuestKey) ? storage.GetStorageDict(QuestKey)
                                                                     : StorageDictionary(),
                                          properties, questFactory, gameState, QuestProgressOriginType::Current)),
      _isActive(storage.Get<bool>(IsActiveKey, false)),
      _isExpired(storage.Get<bool>(IsExpiredKey, false)),
      _startTime(storage.GetDateTime(StartTimeKey, DateTime::MinValue)),
      _endTime(storage.GetDateTime(EndTimeKey, DateTime::MinValue)),
      _stateHandler(kor::Quest::StateChangedHandler::Bind(this, &SpecialQuest::OnQuestStateChanged)) {
    // Attached after the inner quest is built, so changes during its construction are not
    // forwarded.
    _quest->StateChangedEvent += _stateHandler;
    if (_isActive && !_isExpired && !IsCompleted()) StartDeadline();
}

SpecialQuest::~SpecialQuest() {
    *_alive = false;
    Release();
}

TimeSpan SpecialQuest::TimeLeft() const { return _endTime - AntiCheatDateTime::UtcNow(); }

bool SpecialQuest::StartQuest() {
    if (_isActive) return true;
    // The answer may come during this call or later, hence the flag is read again below.
    _gameState->SpendCurrencies(StartCost(), CurrenciesSpentReason::SpecialQuest,
                                [this, alive = _alive](bool success, const Currencies& spent) {
                                    if (*alive) OnPaid(success, spent);
                                });
    return _isActive;
}

void SpecialQuest::OnPaid(bool success, const Currencies& /*spent*/) {
    if (!success || _isActive) return;
    _isActive = true;
    _startTime = AntiCheatDateTime::UtcNow();
    // A duration of 3600 puts the end one hour after the payment succeeded, not after the request.
    _endTime = _startTime.AddSeconds(DurationSeconds());
    StartDeadline();
    StartedEvent.Invoke();
}

void SpecialQuest::StartDeadline() {
    // Keeps a single deadline routine at a time.
    if (_deadlineRoutine && _routineRunner->IsRunning(_deadlineRoutine)) return;
    _deadlineRoutine = _routineRunner->StartCoroutine(DeadlineRoutine());
}

engine::Routine SpecialQuest::DeadlineRoutine() {
    // A deadline that passed while the game was closed skips the wait.
    if (AntiCheatDateTime::UtcNow() < _endTime)
        co_yield engine::WaitUntil([this] { return AntiCheatDateTime::UtcNow() >= _endTime; });
    // Forgotten before the event fires, so a handler that calls Release does not try to stop the
    // routine it is running in.
    _deadlineRoutine = RoutineRunner::RoutineId();
    if (_isExpired) co_return;
    _isExpired = true;
    ExpiredEvent.Invoke();
}

StorageDictionary SpecialQuest::Serialize() const {
    StorageDictionary storage;
    storage.Set(QuestKey, _quest->Serialize());
    storage.Set(IsActiveKey, _isActive);
    storage.Set(IsExpiredKey, _isExpired);
    // Absolute times, so time away counts: with an hour left at saving, a load forty minutes later
    // leaves twenty.
    storage.Set(StartTimeKey, _startTime);
    storage.Set(EndTimeKey, _endTime);
    return storage;
}

void SpecialQuest::Release() {
    if (_deadlineRoutine && _routineRunner->IsRunning(_deadlineRoutine))
        _routineRunner->StopCoroutine(std::exchange(_deadlineRoutine, RoutineRunner::RoutineId()));
    _quest->StateChangedEvent -= _stateHandler;
    _quest->Release();
}

void SpecialQuest::OnQuestStateChanged(kor::Quest& /*quest*/, QuestState newState) {
    QuestStateChangedEvent.Invoke(newState);
}

}  // namespace kor
