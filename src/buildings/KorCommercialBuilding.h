// The building that gives jobs and earns profit: its current employees and jobs, whose changes move
// its island's employees and jobs; the profit loop, which offers the profit of its employees after
// every profit period for the player to collect by tapping; and the currency conversion it can run
// instead, whose result then waits to be collected unit by unit.
//
// Every state write of the building also asks for the publisher save upload.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "buildings/KorBuilding.h"
#include "city/commands/ConvertCurrency.h"
#include "city/profit/ProfitCollectBehaviour.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "currency/Currencies.h"
#include "economy/state/CurrencyConversionProcess.h"
#include "islands/IProfitNotificationSource.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/state/UpspeedableProcess.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"

namespace kor {

class GameState;
class GridTileIconManager;
class GameStats;
class Multipliers;
class Timing;

class KorCommercialBuilding : public KorBuilding, public IProfitNotificationSource {
public:
    StatisticsBuildingKind StatisticsKind() const override { return StatisticsBuildingKind::Commercial; }

    // The building's saved keys, beside those of its base classes.
    static constexpr std::string_view MaxEmployeesKey = "maxEmployees";
    static constexpr std::string_view EmployeesKey = "employees";
    static constexpr std::string_view ProfitKey = TileRecord::ProfitKey;
    static constexpr std::string_view ProfitProcessKey = TileRecord::ProfitProcessKey;
    static constexpr std::string_view CurrencyConversionKey = ConvertCurrency::ConversionKey;
    static constexpr std::string_view ProfitCollectBehaviourKey = ProfitCollectBehaviour::StorageKey;
    static constexpr std::string_view ProfitBehaviourTypeKey = ProfitCollectBehaviour::TypeStorageKey;

    // ProfitRoutineState values.
    static constexpr std::int32_t ProfitRoutineIdle = 0;
    static constexpr std::int32_t ProfitRoutineConverting = 1;
    static constexpr std::int32_t ProfitRoutineProfitWaiting = 2;

    using CurrencyConversionStateChangedEventHandler = Callback<void(bool active)>;

    using KorBuilding::Initialize;

    ~KorCommercialBuilding() override;

    // The game's collaborators of profit and conversions (not owned; the game outlives its islands'
    // buildings). They are needed before Initialize reads processes back, and before a conversion
    // starts.
    void InitializeCurrencyConversion(const Timing& timing, const Multipliers& multipliers, GameState& gameState,
                                      GameStats& gameStats);

    // The building's Initialize (the game's collaborators come with the context unless
    // InitializeCurrencyConversion gave them); in state Normal the employees routine and the profit
    // loop start.
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    // The tile's properties as commercial properties; none when the tile has no such configuration.
    const CommercialBuildingProperties* CommercialProperties() const {
        return dynamic_cast<const CommercialBuildingProperties*>(Properties());
    }

    std::int32_t Employees() const override { return _currentEmployees; }
    // Stores the count and reports a change to the island's employees.
    void SetEmployees(std::int32_t employees);
    // The building's jobs (boosted).
    std::int32_t MaxEmployees() const override { return _currentMaxEmployees; }
    // Stores the count and reports a change to the island's jobs.
    void SetMaxEmployees(std::int32_t maxEmployees);

    // ---- Employees
    // One step of the staff: one more while the islands have more population than employees, one
    // fewer while they have fewer or the building lacks its road, never beyond 0..jobs. A change is
    // written and saved; returns whether the count changed.
    bool UpdateEmployees();
    // Restarts the routine that steps the staff on the game clock (needs the island state); the
    // wait after a change is EmployeeChangedUpdateWaitTime, else EmployeeUnchangedUpdateWaitTime.
    void StartEmployeesRoutine();
    void StopEmployeesRoutine();
    bool IsEmployeesRoutineRunning() const;
    // Random game seconds: 1 to 3, and 2 to 30.
    static float EmployeeChangedUpdateWaitTime();
    static float EmployeeUnchangedUpdateWaitTime();

    // ---- Profit
    // The profit per period of the current staff: CurrentProfit x employees / jobs, exact decimals,
    // not rounded; empty without jobs.
    Currencies Profit() const;
    // The multiplied profit per period at full staff (boosted).
    Currencies CurrentProfit() const;
    // The multiplied profit per period at full staff of the configured level, without boost.
    Currencies UnboostedCurrentProfit() const;
    // The next level's configured profit minus this one's, without multipliers; empty at the last.
    Currencies ExtraProfitNextLevel() const;
    // The level's configured jobs, and the next level's minus them (0 at the last level).
    std::int32_t UnboostedMaxEmployees() const;
    std::int32_t ExtraEmployeesNextLevel() const;
    // The level's profit and jobs with the landmark boost; the employees are cut to the new jobs.
    void SetMaxEmployeesAndProfit();

    // The conversion's time left while one runs, else the profit period's, else 0.
    double ProfitTimeLeft() const override;
    // IProfitNotificationSource: an exchange runs in the building.
    bool ConvertsCurrency() const override { return _currencyConversionProcess != nullptr; }
    // That time left is above 0 and its process exists.
    virtual bool HasTimeLeft() const;
    // The staff changed by `difference`: the NoEmployees icon follows.
    virtual void OnEmployeesChanged(std::int32_t difference);
    // ProfitRoutineConverting while a conversion runs, ProfitRoutineProfitWaiting while a profit
    // waits, else ProfitRoutineIdle.
    std::int32_t ProfitRoutineState() const;

    // The running profit period, or none.
    const UpspeedableProcess* ProfitProcess() const { return _profitProcess.get(); }
    // The profit waiting to be collected, or none.
    ProfitCollectBehaviour* CurrentProfitCollectBehaviour() const { return _profitCollectBehaviour.get(); }

    // Restarts the profit loop on the game's routine runner and asks for the save upload.
    void StartProfitRoutine();
    // Stops the loop; the profit period, the conversion and the waiting profit stay.
    void StopProfitRoutine();
    bool IsProfitRoutineRunning() const;

    // Extra collections granted to every new full profit, for all commercial buildings.
    static void EnableMultipleCollect(std::int32_t extraCollectTimes) { _extraCollectTimes = extraCollectTimes; }
    static void DisableMultipleCollect() { _extraCollectTimes = 0; }

    // In state Normal with a profit waiting: collects one tap of it through the collect command
    // (taken out of the saved state, earned with the profit's reason, counted and saved); once it is
    // used up it is dropped and counted as one collection. Otherwise the inherited tap.
    void OnBuildingPressed() override;

    // ---- Currency conversion
    // The running conversion, or none.
    kor::CurrencyConversionProcess* CurrencyConversionProcess() const { return _currencyConversionProcess.get(); }

    // A new collection: every amount of toCurrency times this building's conversion factor (the
    // single-precision factor taken to 7 significant digits), rounded to a whole number with halves
    // to even. A building without commercial configuration converts at the configured default, 1.
    Currencies ApplyMultiplierToCurrencyConversion(const Currencies& toCurrency) const;

    // The conversion through the conversion command: its price paid (reason CurrencyConversion) and
    // the conversion in place of the profit period in one go: a profit still waiting is collected,
    // the running period is dropped, the process of the configured price, the multiplied yield and
    // the configured duration is kept, the conversion is counted and saved; then the profit loop
    // restarts (it now waits on the conversion) and CurrencyConversionStateChangedEvent is raised
    // with true. Without enough of the price the more-cash-or-gold popup offers what is missing, and
    // the offer chosen there is paid by the command executed again (nothing is charged when a
    // conversion runs by then, nor when the building is gone). Refused with a warning while a
    // conversion runs.
    // properties: not owned; the configuration keeps it for the whole game.
    void StartCurrencyConversion(const CurrencyConversionProperties& properties);

    // Raised with true when a conversion starts and with false when it ends.
    Event<void(bool active)> CurrencyConversionStateChangedEvent;
    // Raised after every collected tap, with what it earned (the plings hear it).
    Event<void(KorCommercialBuilding& building, const Currencies& collected)> CollectedEvent;

    // The bounce played at each collection: the tweener and its scale track (not owned; components
    // of the building's object, set by its template; none: no bounce).
    void SetCollectionBounce(tweening::Tweener* tweener, tweening::TransformScaleTweenerTrack* scaleTrack);
    static constexpr engine::Vector3 BounceFromScale{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 BounceToScale{1.1f, 1.1f, 1.0f};
    static constexpr engine::Vector3 MirroredBounceFromScale{-1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 MirroredBounceToScale{-1.1f, 1.1f, 1.0f};

    // ---- Life-cycle reactions
    // Construction finished: a building that is not activatable gets its jobs and profit and starts
    // both routines; then the happiness steps and the save upload.
    void OnConstructionFinished() override;
    // The level's jobs and profit, a fresh period counted from the completion, the loop restarted.
    void OnUpgradeCompleted(double completionTime) override;
    // Both routines stop and the staff and jobs go to 0.
    void OnDemolishStarted() override;
    void OnDemolishCancelled() override;

    // ---- Saved state
    // The commercial keys after the base classes' ones, then the save upload.
    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

    // Refused while a conversion runs (so are an upgrade and a demolition, by their commands).
    bool CanMoveToWarehouse() const override;
    // The base costs times the commercial upgrade factors, rounded to whole amounts (halves to even).
    Currency UpgradeCost() const override;
    Currency UpgradeInstantCost() const override;

protected:
    // The base steps, then the profit loop pauses (a waiting profit can still be collected).
    void OnUpgradeStarted() override;
    // The context's collaborators, or those InitializeCurrencyConversion gave.
    CommandServices GameServices() const override;
    // The building follows a collected tap and a started conversion.
    void FollowChange(const TileChange& change) override;
    // The bounce follows the mirroring.
    void OnMirroredChanged(bool mirrored) override;
    void OnBoostedPercentageChanged() override;
    void OnDestroy() override;

private:
    // With what the player agreed to pay in the more-cash-or-gold popup.
    void StartCurrencyConversion(const CurrencyConversionProperties& properties, std::optional<Currencies> payment);
    // What a collected tap shows: its plings, sound and bounce, and CollectedEvent.
    void ShowCollectedTap(const Currencies& currencies);
    // The waiting profit is used up: its icons and the building's copy go.
    void DropWaitingProfit();
    // The NoEmployees icon while the building has no staff.
    void UpdateNoEmployeesIcon();
    // The waiting profit's icon: MultiTapCollect for a converted amount, Profit for a full staff's
    // profit, LowProfit for less.
    void ShowProfitIcon();
    void RemoveProfitIcons();
    Currencies MultipliedProfit(const Currencies& profit) const;
    const CommercialBuildingProperties& RequireCommercialProperties() const;
    void RequireGame() const;

    engine::Routine ProfitLoopBehaviour();
    engine::Routine EmployeesBehaviour();

    static std::int32_t _extraCollectTimes;

    std::int32_t _currentEmployees = 0;
    std::int32_t _currentMaxEmployees = 0;
    Currencies _currentProfit;

    const Timing* _timing = nullptr;            // not owned
    const Multipliers* _multipliers = nullptr;  // not owned
    GameState* _gameState = nullptr;            // not owned
    GameStats* _gameStats = nullptr;            // not owned

    engine::Handle<tweening::Tweener> _profitScaleTweener;
    engine::Handle<tweening::TransformScaleTweenerTrack> _scaleTweenerTrack;
    RoutineRunner::RoutineId _profitLoopRoutine;
    RoutineRunner::RoutineId _employeesBehaviourRoutine;
    std::unique_ptr<UpspeedableProcess> _profitProcess;
    std::unique_ptr<ProfitCollectBehaviour> _profitCollectBehaviour;
    std::unique_ptr<kor::CurrencyConversionProcess> _currencyConversionProcess;
};

}  // namespace kor
