/*
 * Plays weather periods one after another and keeps the current one in storage. Initialize loads
 * the stored period, hands the clock to the kinds and, with several of them, starts
 * WeatherRoutine, which runs the current kind's StateRoutine and then asks DetermineState for the
 * next period. Kinds have to be added before Initialize, since that is where they get their weight
 * entry and their clock.
 */
#include "islands/weather/WeatherManager.h"

#include "foundation/time/Timing.h"

namespace kor {

void WeatherManager::AddState(WeatherState::Definition definition) {
    _states.push_back(std::make_unique<WeatherState>(std::move(definition)));
}

void WeatherManager::Initialize(StorageDictionary storage, Timing& timing) {
    _timing = &timing;
    _weightedStateIndices.Clear();
    for (std::size_t i = 0; i < _states.size(); ++i) {
        _weightedStateIndices.Add(static_cast<std::int32_t>(i), _states[i]->Weight());
    }
    // The stored period must be loaded before DetermineState judges it, and the kinds need their
    // clock before WeatherRoutine runs, because StateRoutine dereferences it.
    Deserialize(std::move(storage));
    for (const auto& state : _states) state->Initialize(timing);
    if (_states.size() > 1) {
        DetermineState();
        _weatherRoutine = StartCoroutine(WeatherRoutine());
    } else if (_states.size() == 1) {
        // Always there: nothing to store.
        _currentStateIndex = 0;
        _stateStartTime = 0;
        _stateDuration = 0;
        _states.front()->EnterStateNow();
    }
}

void WeatherManager::Deserialize(StorageDictionary storage) {
    _storage = std::move(storage);
    _currentStateIndex = _storage.Get<std::int32_t>(CurrentStateKey, 0);
    _stateStartTime = _storage.Get<double>(StateStartTimeKey, 0.0);
    _stateDuration = _storage.Get<double>(StateDurationKey, 0.0);
}

void WeatherManager::DetermineState() {
    if (_timing == nullptr || _states.empty()) return;
    const double now = _timing->GameTime();
    // A period of no length (a new island's stored defaults) is over at once.
    const bool over = _stateDuration <= 0 || now < _stateStartTime || now > _stateStartTime + _stateDuration;
    // With start 100 and length 600, the period is still kept at 700 and is over just after.
    if (!over && HasState(_currentStateIndex)) return;
    _currentStateIndex = _weightedStateIndices.PickRandom();
    // Index 0 exists here, because an empty list has already returned above.
    if (!HasState(_currentStateIndex)) _currentStateIndex = 0;
    // The new period starts now, not at the old end, so time that passed in between is not caught
    // up on.
    _stateStartTime = now;
    _stateDuration = _states[static_cast<std::size_t>(_currentStateIndex)]->GetDuration();
    Serialize();
}

void WeatherManager::Serialize() const {
    _storage.Set(CurrentStateKey, _currentStateIndex);
    _storage.Set(StateStartTimeKey, _stateStartTime);
    _storage.Set(StateDurationKey, _stateDuration);
}

const WeatherState* WeatherManager::CurrentState() const {
    return HasState(_currentStateIndex) ? _states[static_cast<std::size_t>(_currentStateIndex)].get() : nullptr;
}

engine::Routine WeatherManager::WeatherRoutine() {
    for (;;) {
        if (!HasState(_currentStateIndex)) DetermineState();
        WeatherState& state = *_states[static_cast<std::size_t>(_currentStateIndex)];
        // Copied, because DetermineState may overwrite the member and the comparison below needs
        // the old value.
        const double start = _stateStartTime;
        co_yield state.StateRoutine(_stateStartTime, _stateDuration);
        DetermineState();
        // A period that ends on this very moment still counts as running: the next one starts in
        // the next frame rather than in this step over and over.
        if (_stateStartTime == start) co_yield engine::NextFrame();
    }
}


}  // namespace kor
