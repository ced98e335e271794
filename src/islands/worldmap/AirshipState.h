// The airship: the persisted model of how the player reaches and unlocks islands. It is at one island
// or on its way along a connection; it sets off only once landed, and when it reaches a locked island
// it unlocks it and hovers there until the player opens that island. A normal travel runs as a
// speed-up process on the game clock (so it survives restarts and can be finished early with gold);
// an instant travel is bought outright and arrives at once.
//
// Stored in the world map's "Airship" dictionary. Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "currency/Currencies.h"
#include "currency/CurrenciesSpentReason.h"
#include "currency/Currency.h"
#include "economy/properties/IslandId.h"
#include "economy/state/UpspeedableProcess.h"
#include "engine/core/Routine.h"
#include "foundation/config/Multipliers.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/Timing.h"
#include "islands/worldmap/IWorldMapIslands.h"

namespace kor {

class GameState;

class AirshipState : public IStorable {
public:
    enum class State : std::int32_t { Travelling = 0, Hovering = 1, Landed = 2 };

    static constexpr std::string_view StateKey = "State";
    static constexpr std::string_view TravelDurationKey = "TravelDuration";
    static constexpr std::string_view FromIslandKey = "FromIsland";
    static constexpr std::string_view ToIslandKey = "ToIsland";
    static constexpr std::string_view CurrentIslandKey = "CurrentIsland";
    static constexpr std::string_view TravelUpspeedableProcessKey = "TravelUpspeedableProcess";

    // The travel duration of an instant travel, as its handlers see it.
    static constexpr double InstantTravelDuration = 8.0;
    // The travel duration after every arrival.
    static constexpr double ArrivedTravelDuration = std::numeric_limits<double>::lowest();

    using StateChangedHandler = Callback<void(State previousState, State newState)>;
    using UpspeededEventHandler = Callback<void()>;
    // Whether the payment succeeded (and the travel started).
    using PaymentCallback = Callback<void(bool success)>;

    // The collaborators are not owned and must outlive the airship. A stored travel restarts at once
    // (and arrives at once when its end has passed).
    AirshipState(StorageDictionary storage, const Timing& timing, RoutineRunner& routineRunner,
                 const Multipliers& multipliers, GameState& gameState, IWorldMapIslands& islandsManager);
    ~AirshipState() override;
    AirshipState(const AirshipState&) = delete;
    AirshipState& operator=(const AirshipState&) = delete;

    State CurrentState() const { return _state; }
    IslandId CurrentIslandId() const { return _currentIslandId; }
    IslandId FromIslandId() const { return _fromIslandId; }
    IslandId ToIslandId() const { return _toIslandId; }
    // Seconds of the travel under way; InstantTravelDuration during an instant travel,
    // ArrivedTravelDuration after an arrival, 0 in a new game.
    double TravelDuration() const { return _travelDuration; }
    // Seconds until the arrival: 0..the process's duration while a normal travel runs, 0 otherwise.
    double TravelTimeLeft() const;
    // The process of the normal travel under way, or null (owned by the airship).
    UpspeedableProcess* TravelUpspeedableProcess() const { return _travelProcess.get(); }
    bool CanTravel() const { return _state == State::Landed; }

    // A normal travel of `duration` seconds to `to`, paid with `cost`. Only while landed; otherwise
    // nothing is spent and the callback gets false. Without enough cash or gold the more-cash-or-gold
    // popup offers what is missing and pays nothing; the offer chosen there is paid once the travel is
    // asked again, and an answer that comes when the airship can no longer set off is refused and
    // nothing is paid.
    void StartTravelling(IslandId to, std::int32_t duration, const Currency& cost, CurrenciesSpentReason spentReason,
                         PaymentCallback callback);
    // A travel to `to` that arrives at once, paid with `cost`; the same rules as StartTravelling.
    void InstantTravel(IslandId to, const Currency& cost, CurrenciesSpentReason spentReason, PaymentCallback callback);
    // Restarts the running travel process now with a new duration, which becomes TravelDuration (a
    // negative or non-finite one is 0: the travel ends on the next frame).
    void OverrideTravelDuration(double duration);
    // The gold price of speeding up a travel of that many seconds.
    Currency GetGoldCostForTravelDuration(std::int64_t duration) const;

    StorageDictionary Serialize() const override;

    Event<void(State previousState, State newState)> StateChangedEvent;
    Event<void()> UpspeededEvent;

private:
    enum class TravelKind { Normal, Instant };

    // The travel's payment command executed; without enough cash or gold the more-cash-or-gold popup
    // offers what is missing, and the offer chosen there is paid by the command executed again.
    void Pay(TravelKind kind, IslandId to, std::int32_t duration, const Currencies& price,
             CurrenciesSpentReason spentReason, PaymentCallback callback);
    void BeginNormalTravel(IslandId to, std::int32_t duration);
    void BeginInstantTravel(IslandId to);
    void SetState(State state);
    // A loaded save that could leave the airship stuck (an unknown state, hovering or landed at no
    // island) is put right.
    void RestoreSoundState();
    void StartTravelRoutine();
    static engine::Routine TravelRoutine(AirshipState* airship, std::weak_ptr<UpspeedableProcess> process);
    void FinishTravelling();
    void DropProcess();
    void SubscribeHover();
    void UnsubscribeHover();
    void OnIslandChanged(IslandId islandId, bool isVisiting);
    void OnProcessUpspeeded();
    void ReportTravel() const;

    StorageDictionary _storage;
    const Timing* _timing;                // not owned
    RoutineRunner* _routineRunner;        // not owned
    const Multipliers* _multipliers;      // not owned
    GameState* _gameState;                // not owned
    IWorldMapIslands* _islandsManager;    // not owned

    State _state = State::Hovering;
    IslandId _currentIslandId = IslandId::Island01;
    IslandId _fromIslandId = IslandId::None;
    IslandId _toIslandId = IslandId::None;
    double _travelDuration = 0.0;
    // Owned here alone; the travel routine holds only a weak reference, so it ends when the process
    // is dropped (an arrival, or the airship going away) instead of waiting on a dead object.
    std::shared_ptr<UpspeedableProcess> _travelProcess;
    bool _hoverSubscribed = false;
    // Payment answers may come after the airship is gone; they hold this weakly.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

}  // namespace kor
