// Decides which weather an island shows and for how long: one kind at a time, chosen at random by
// weight, for a random duration on the game clock. The period (its kind, start and length) is kept
// in the island's "WeatherManager" dictionary, so a weather goes on across restarts and only changes
// when its time is up. A stored kind the island does not have (its list changed) counts as an ended
// period: a new weather is chosen.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Coroutine.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/utilities/WeightedList.h"
#include "islands/weather/WeatherState.h"

namespace kor {

class Timing;

class WeatherManager : public engine::Component {
public:
    static constexpr std::string_view CurrentStateKey = "CurrentState";
    static constexpr std::string_view StateStartTimeKey = "StateStartTime";
    static constexpr std::string_view StateDurationKey = "StateDuration";

    WeatherManager() { SetReceivesFrameCalls(false); }

    // The island's weather kinds, in the order the stored index refers to (before Initialize).
    void AddState(WeatherState::Definition definition);

    // Reads the stored period; with several kinds it starts a new one when the stored one is over
    // and runs the weather as a routine of this component, so it stops with the island (the game's
    // routine runner may be gone before the island's objects when the game quits); one kind is
    // simply always there.
    void Initialize(StorageDictionary storage, Timing& timing);

    bool CanSwitchStates() const { return _states.size() > 1; }
    void Deserialize(StorageDictionary storage);
    // Starts a new period when the current one is over (or its kind is not the island's).
    void DetermineState();
    void Serialize() const;

    std::int32_t CurrentStateIndex() const { return _currentStateIndex; }
    double StateStartTime() const { return _stateStartTime; }
    double StateDuration() const { return _stateDuration; }
    const WeatherState* CurrentState() const;
    const std::vector<std::unique_ptr<WeatherState>>& States() const { return _states; }

private:
    engine::Routine WeatherRoutine();
    bool HasState(std::int32_t index) const { return index >= 0 && index < static_cast<std::int32_t>(_states.size()); }

    std::vector<std::unique_ptr<WeatherState>> _states;
    Timing* _timing = nullptr;                // not owned: the game's clocks
    WeightedList<std::int32_t> _weightedStateIndices;
    std::int32_t _currentStateIndex = 0;
    double _stateStartTime = 0;
    double _stateDuration = 0;
    engine::Coroutine _weatherRoutine;
    StorageDictionary _storage;
};

}  // namespace kor
