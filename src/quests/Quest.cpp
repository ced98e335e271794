/*
 * Combines a target and a progressor into one state and tells listeners when it changes. Counter
 * events enter at OnProgressChanged, which sets the latch and re-evaluates the state; Collect
 * pays, clears the latch and evaluates again. The state itself is not saved: the constructor works
 * it out from target, counter and latch.
 */
#include "quests/Quest.h"

#include <algorithm>

#include "analytics/Analytics.h"
#include "currency/CurrenciesEarnedReason.h"
#include "economy/state/GameState.h"
#include "quests/QuestFactory.h"
#include "quests/QuestProperties.h"

namespace kor {

namespace {

// The sub-dictionary under the key, or an empty one for a new quest (nothing is stored meanwhile).
StorageDictionary SubDictionary(const StorageDictionary& storage, std::string_view key) {
    return storage.Contains(key) ? storage.GetStorageDict(key) : StorageDictionary();
}

}  // namespace

Quest::Quest(const StorageDictionary& storage, const QuestProperties& properties, QuestFactory& questFactory,
             GameState& gameState, QuestProgressOriginType progressOriginType)
    : _identifier(properties.Identifier()),
      _questType(properties.QuestType()),
      _gameState(&gameState),
      _isAchieved(storage.Get<bool>(IsAchievedKey, false)),
      _progressHandler(ProgressChangedHandler::Bind(this, &Quest::OnProgressChanged)) {
    _target = questFactory.GetQuestTarget(SubDictionary(storage, TargetKey), properties);
    // Called here and not in the initialiser list: it writes _spriteType and _description, which
    // are declared after _progressor and would then be reset by their own initialisers.
    _progressor = questFactory.GetQuestProgressor(SubDictionary(storage, ProgressorKey), _questType, progressOriginType,
                                                  _spriteType, _description);
    if (_progressor) _progressor->ProgressChangedEvent += _progressHandler;
    UpdateState();
}

Quest::~Quest() { Release(); }

std::int64_t Quest::TargetAmount() const { return _target ? _target->TargetAmount() : 0; }

Currencies Quest::Reward() const { return _target ? _target->Reward() : Currencies(); }

std::int64_t Quest::Progress() const {
    if (_isAchieved) return TargetAmount();
    return _progressor ? _progressor->Progress() : 0;
}

float Quest::ProgressPercent() const {
    if (_isAchieved) return 1.0f;
    const float target = static_cast<float>(TargetAmount());
    // Avoids dividing by zero: a target of 0 with a count of 0 gives 1. Otherwise 5 of 20 gives
    // 0.25.
    if (target <= 0.0f) return Progress() >= TargetAmount() ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(Progress()) / target, 0.0f, 1.0f);
}

bool Quest::Achieved() const {
    if (_isAchieved) return true;
    if (!_target || _target->Completed()) return false;
    return Progress() >= TargetAmount();
}

void Quest::Collect(const FlyingCurrenciesData& flyingCurrenciesProperties) {
    if (_state != QuestState::Achieved || !_target) return;
    Analytics::QuestRewardClaimed(_identifier);
    const Currencies reward = _target->Collect();
    _gameState->EarnCurrencies(reward, CurrenciesEarnedReason::Quest, flyingCurrenciesProperties);
    // The latch must go first, or Achieved would answer true for the next target too. Passing
    // through InProgress matters as well: with targets 10 and 20 and a count of 25, UpdateState
    // would otherwise find Achieved unchanged and raise no event.
    _isAchieved = false;
    SetState(QuestState::InProgress);
    // An ongoing quest whose next target is already reached is achieved again at once.
    UpdateState();
}

void Quest::Release() {
    if (_released) return;
    _released = true;
    if (_progressor) {
        _progressor->ProgressChangedEvent -= _progressHandler;
        _progressor->Release();
    }
}

StorageDictionary Quest::Serialize() const {
    StorageDictionary storage;
    storage.Set(ProgressorKey, _progressor ? _progressor->Serialize() : StorageDictionary());
    storage.Set(TargetKey, _target ? _target->Serialize() : StorageDictionary());
    storage.Set(IsAchievedKey, _isAchieved);
    return storage;
}

void Quest::OnProgressChanged(std::int64_t oldProgress, std::int64_t newProgress) {
    // With a target of 100, reaching 100 sets the latch; a drop to 90 then leaves the quest
    // Achieved, though ProgressChangedEvent still passes on 90.
    _isAchieved = _isAchieved || Achieved();
    UpdateState();
    ProgressChangedEvent.Invoke(oldProgress, newProgress);
}

void Quest::UpdateState() {
    // Completed is tested first because Achieved answers true for a latched quest whatever its
    // target says.
    if (!_target || _target->Completed())
        SetState(QuestState::Completed);
    else if (Achieved())
        SetState(QuestState::Achieved);
    else
        SetState(QuestState::InProgress);
}

void Quest::SetState(QuestState state) {
    if (state == _state) return;
    // Assigned before the event because handlers read State(), as the ongoing quests' count does.
    _state = state;
    StateChangedEvent.Invoke(*this, state);
}

}  // namespace kor
