#include "islands/worldmap/AirshipState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "currency/GoldCostUtility.h"
#include "economy/properties/IslandExtensions.h"
#include "engine/core/Log.h"
#include "economy/state/GameState.h"
#include "analytics/Analytics.h"
#include "city/commands/CityCommand.h"

namespace kor {

AirshipState::AirshipState(StorageDictionary storage, const Timing& timing, RoutineRunner& routineRunner,
                           const Multipliers& multipliers, GameState& gameState, IWorldMapIslands& islandsManager)
    : _storage(std::move(storage)),
      _timing(&timing),
      _routineRunner(&routineRunner),
      _multipliers(&multipliers),
      _gameState(&gameState),
      _islandsManager(&islandsManager) {
    SetState(static_cast<State>(_storage.Get<std::int32_t>(StateKey, static_cast<std::int32_t>(State::Hovering))));
    _travelDuration = _storage.Get<double>(TravelDurationKey, 0.0);
    _fromIslandId = static_cast<IslandId>(_storage.Get<std::int32_t>(FromIslandKey, -1));
    _toIslandId = static_cast<IslandId>(_storage.Get<std::int32_t>(ToIslandKey, -1));
    _currentIslandId = static_cast<IslandId>(_storage.Get<std::int32_t>(CurrentIslandKey, 0));
    if (_storage.Contains(TravelUpspeedableProcessKey)) {
        _travelProcess = std::make_shared<UpspeedableProcess>(_storage.GetStorageDict(TravelUpspeedableProcessKey),
                                                              *_timing, *_multipliers, *_gameState);
        _travelProcess->UpspeededEvent += Callback<void()>::Bind(this, &AirshipState::OnProcessUpspeeded);
    }
    RestoreSoundState();
    if (_state == State::Hovering) {
        SubscribeHover();
    } else if (_state == State::Travelling) {
        if (_travelProcess) {
            StartTravelRoutine();
        } else {
            // A save that says travelling but holds no process has nothing to wait for: the airship
            // arrives now rather than stay in the air for good.
            engine::Log::Warning("The stored airship travels without a travel process; it arrives now");
            FinishTravelling();
        }
    }
}

void AirshipState::RestoreSoundState() {
    const auto stored = static_cast<std::int32_t>(_state);
    if (stored < static_cast<std::int32_t>(State::Travelling) || stored > static_cast<std::int32_t>(State::Landed)) {
        // No state this game knows: the airship waits landed where the save says it is.
        engine::Log::Warning("The stored airship state is unknown; the airship lands");
        SetState(State::Landed);
    }
    if (_state == State::Travelling) return;
    if (!IslandExtensions::IsValid(_currentIslandId)) {
        // Hovering or landed at no island: nothing could be opened to land it and it could never set
        // off again. It lands where its last travel came from, or on the first island.
        engine::Log::Warning("The stored airship is at no island; it lands where it came from");
        _currentIslandId = IslandExtensions::IsValid(_fromIslandId) && _islandsManager->IsUnlocked(_fromIslandId)
                               ? _fromIslandId
                               : IslandId::Island01;
        _fromIslandId = IslandId::None;
        _toIslandId = IslandId::None;
        _travelDuration = ArrivedTravelDuration;
        DropProcess();
        SetState(State::Landed);
    }
}

AirshipState::~AirshipState() {
    UnsubscribeHover();
    // The travel routine sees its process gone and ends on its next step.
    DropProcess();
}

double AirshipState::TravelTimeLeft() const {
    if (!_travelProcess) return 0.0;
    const double left = _travelProcess->TimeLeft();
    // Past the end the process reads negative; a stored process may also hold any number.
    if (!std::isfinite(left) || left <= 0.0) return 0.0;
    return std::min(left, std::max(0.0, _travelProcess->Duration()));
}

namespace {

// The payment of a travel, as every change the player makes is done: the query asks that the airship
// has landed (Busy otherwise: a second travel would overwrite the first) and that the balance covers
// the price, or the offer chosen in the more-cash-or-gold popup, which is paid instead; the execute
// sets off, then pays, in one call.
class TravelPayment final : public CityCommand {
public:
    TravelPayment(GameState& gameState, const AirshipState& airship, Currencies price, CurrenciesSpentReason reason,
                  std::function<void()> setOff)
        : CityCommand(Services(gameState)),
          _airship(&airship),
          _price(std::move(price)),
          _reason(reason),
          _setOff(std::move(setOff)) {}

    // The airship writes its state whole at every save: the command asks for none of its own.
    static CommandServices Services(GameState& gameState) {
        CommandServices services;
        services.gameState = &gameState;
        return services;
    }

    CommandAnswer Query() const override {
        if (!_airship->CanTravel()) return CommandAnswer::Refuse(CommandReason::Busy);
        Currencies missing = CityCommand::Services().gameState->Balance().MissingCurrencies(_price);
        if (!missing.IsEmpty()) return CommandAnswer::Refuse(CommandReason::NotEnoughCurrency, _price, std::move(missing));
        return CommandAnswer::Allow(_price);
    }

protected:
    CurrenciesSpentReason SpentReason() const override { return _reason; }
    void Apply(const CommandAnswer& /*answer*/) override { _setOff(); }
    void Announce(const CommandAnswer& /*answer*/) override {}

private:
    const AirshipState* _airship;  // not owned
    Currencies _price;
    CurrenciesSpentReason _reason;
    std::function<void()> _setOff;
};

}  // namespace

void AirshipState::StartTravelling(IslandId to, std::int32_t duration, const Currency& cost,
                                   CurrenciesSpentReason spentReason, PaymentCallback callback) {
    Pay(TravelKind::Normal, to, duration, Currencies{cost}, spentReason, std::move(callback));
}

void AirshipState::InstantTravel(IslandId to, const Currency& cost, CurrenciesSpentReason spentReason,
                                 PaymentCallback callback) {
    Pay(TravelKind::Instant, to, 0, Currencies{cost}, spentReason, std::move(callback));
}

void AirshipState::Pay(TravelKind kind, IslandId to, std::int32_t duration, const Currencies& price,
                       CurrenciesSpentReason spentReason, PaymentCallback callback) {
    const CommandAnswer answer = TravelPayment(*_gameState, *this, price, spentReason, [this, kind, to, duration] {
                                     if (kind == TravelKind::Normal)
                                         BeginNormalTravel(to, duration);
                                     else
                                         BeginInstantTravel(to);
                                 }).Execute();
    if (answer.Allowed()) {
        if (callback) callback(true);
        return;
    }
    if (answer.reason == CommandReason::NotEnoughCurrency && GameState::CanShowMoreCashGold(answer.missing)) {
        // The popup only lets the player choose how to make the price up and pays nothing. The chosen
        // offer is paid by the travel asked again from its query, maybe long after the request: when
        // another travel has started meanwhile it is refused and nothing is paid.
        std::weak_ptr<int> alive = _lifetime;
        _gameState->MoreCashGoldRequester().RequestMoreCashGoldOffer(
            answer.price, 0, true,
            [this, alive, kind, to, duration, spentReason, callback](bool success, const Currencies& offer) {
                if (alive.expired()) return;
                if (!success) {
                    if (callback) callback(false);
                    return;
                }
                Pay(kind, to, duration, offer, spentReason, callback);
            });
        return;
    }
    if (answer.reason == CommandReason::NotEnoughCurrency)
        engine::Log::Error("Missing currencies is not supported for currency '" + answer.missing.ToString() + "'.");
    // An airship that has not landed cannot set off: nothing is spent, and the caller learns so.
    if (callback) callback(false);
}

void AirshipState::BeginNormalTravel(IslandId to, std::int32_t duration) {
    _travelDuration = duration;
    _fromIslandId = _currentIslandId;
    _toIslandId = to;
    _currentIslandId = IslandId::None;
    ReportTravel();
    DropProcess();
    _travelProcess = std::make_shared<UpspeedableProcess>(*_timing, *_multipliers, *_gameState, _travelDuration,
                                                          CurrenciesSpentReason::SpeedupAirship);
    _travelProcess->UpspeededEvent += Callback<void()>::Bind(this, &AirshipState::OnProcessUpspeeded);
    SetState(State::Travelling);
    StartTravelRoutine();
}

void AirshipState::BeginInstantTravel(IslandId to) {
    _fromIslandId = _currentIslandId;
    _toIslandId = to;
    _travelDuration = InstantTravelDuration;
    _currentIslandId = IslandId::None;
    SetState(State::Travelling);
    UpspeededEvent.Invoke();
    ReportTravel();
    FinishTravelling();
}

void AirshipState::OverrideTravelDuration(double duration) {
    if (!_travelProcess) return;
    // The view flies the travel over TravelDuration, so both follow the new length; a length that is
    // no number of seconds ends the travel now.
    if (!std::isfinite(duration) || duration < 0.0) duration = 0.0;
    _travelProcess->OverrideDuration(duration);
    _travelDuration = duration;
}

Currency AirshipState::GetGoldCostForTravelDuration(std::int64_t duration) const {
    return Currency::GoldCurrency(GoldCostUtility::GetSpeedupCostGoldForSeconds(*_multipliers, duration));
}

void AirshipState::SetState(State state) {
    const State old = _state;
    _state = state;
    if (old != state) StateChangedEvent.Invoke(old, state);
}

void AirshipState::StartTravelRoutine() {
    _routineRunner->StartCoroutine(TravelRoutine(this, _travelProcess));
}

engine::Routine AirshipState::TravelRoutine(AirshipState* airship, std::weak_ptr<UpspeedableProcess> process) {
    while (true) {
        {
            const std::shared_ptr<UpspeedableProcess> current = process.lock();
            // Dropped: the airship arrived by other means or is gone; nothing is left to finish.
            if (!current) co_return;
            if (!current->KeepWaiting()) break;
        }
        co_yield engine::NextFrame();
    }
    // The process lives only as long as its airship, so the airship is still there.
    airship->FinishTravelling();
}

void AirshipState::FinishTravelling() {
    if (!IslandExtensions::IsValid(_toIslandId)) {
        // A damaged save without a destination: the airship lands where it came from (or on the
        // first island) and unlocks nothing.
        engine::Log::Warning("The airship travels to no island; it lands where it came from");
        const IslandId back = IslandExtensions::IsValid(_fromIslandId) && _islandsManager->IsUnlocked(_fromIslandId)
                                  ? _fromIslandId
                                  : IslandId::Island01;
        _currentIslandId = back;
        _fromIslandId = IslandId::None;
        _toIslandId = IslandId::None;
        _travelDuration = ArrivedTravelDuration;
        DropProcess();
        SetState(State::Landed);
        return;
    }
    _currentIslandId = _toIslandId;
    _fromIslandId = IslandId::None;
    _toIslandId = IslandId::None;
    _travelDuration = ArrivedTravelDuration;
    DropProcess();
    if (_islandsManager->IsUnlocked(_currentIslandId)) {
        SetState(State::Landed);
        return;
    }
    _islandsManager->UnlockIsland(_currentIslandId);
    SubscribeHover();
    SetState(State::Hovering);
}

void AirshipState::DropProcess() {
    if (!_travelProcess) return;
    _travelProcess->UpspeededEvent -= Callback<void()>::Bind(this, &AirshipState::OnProcessUpspeeded);
    _travelProcess.reset();
}

void AirshipState::SubscribeHover() {
    if (_hoverSubscribed) return;
    _islandsManager->IslandChangedEvent() +=
        Callback<void(IslandId, bool)>::Bind(this, &AirshipState::OnIslandChanged);
    _hoverSubscribed = true;
}

void AirshipState::UnsubscribeHover() {
    if (!_hoverSubscribed) return;
    _islandsManager->IslandChangedEvent() -=
        Callback<void(IslandId, bool)>::Bind(this, &AirshipState::OnIslandChanged);
    _hoverSubscribed = false;
}

void AirshipState::OnIslandChanged(IslandId islandId, bool isVisiting) {
    if (isVisiting || islandId != _currentIslandId) return;
    UnsubscribeHover();
    SetState(State::Landed);
}

void AirshipState::OnProcessUpspeeded() { UpspeededEvent.Invoke(); }

void AirshipState::ReportTravel() const { Analytics::AirshipSent(ToString(_fromIslandId), ToString(_toIslandId)); }

StorageDictionary AirshipState::Serialize() const {
    _storage.Set(StateKey, static_cast<std::int32_t>(_state));
    _storage.Set(TravelDurationKey, _travelDuration);
    _storage.Set(FromIslandKey, static_cast<std::int32_t>(_fromIslandId));
    _storage.Set(ToIslandKey, static_cast<std::int32_t>(_toIslandId));
    _storage.Set(CurrentIslandKey, static_cast<std::int32_t>(_currentIslandId));
    if (_travelProcess)
        _storage.Set(TravelUpspeedableProcessKey, _travelProcess->Serialize());
    else
        _storage.Remove(TravelUpspeedableProcessKey);
    return _storage;
}

}  // namespace kor
