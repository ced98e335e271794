/*
 * Runs a building that employs citizens and earns in periods. Two endless routines do the work:
 * one moves the staff by at most one at a time, the other goes through producing, waiting for
 * collection and converting currency. The phase lives in three members (the profit process, the
 * waiting profit and the conversion process), not in the routine, so the loop can be stopped,
 * saved and started again where it was. Taps and conversions run as commands, whose results come
 * back through FollowChange. The game's services have to be set before the building is initialised
 * or read from a save.
 */
#include "buildings/KorCommercialBuilding.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "buildings/BuildingLevelValues.h"
#include "buildings/BuildingPresentation.h"
#include "city/profit/FullProfitCollectBehaviour.h"
#include "city/profit/MultiTapProfitCollectBehaviour.h"
#include "buildings/icons/ButtonGridTileIcon.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/MultiTapCollectGridTileIcon.h"
#include "city/commands/CollectProfit.h"
#include "city/commands/ConvertCurrency.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "economy/state/KorIslandState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "foundation/routines/WaitForGameTimeSeconds.h"
#include "currency/FlyingCurrenciesData.h"

namespace kor {

// Shared by all commercial buildings and handed to a full profit when its period ends.
std::int32_t KorCommercialBuilding::_extraCollectTimes = 0;

// Defined here because the unique_ptr members need their complete types to delete what they hold.
KorCommercialBuilding::~KorCommercialBuilding() = default;

void KorCommercialBuilding::InitializeCurrencyConversion(const Timing& timing, const Multipliers& multipliers,
                                                         GameState& gameState, GameStats& gameStats) {
    // Only the addresses are kept, so the four objects must outlive the building and its routines.
    _timing = &timing;
    _multipliers = &multipliers;
    _gameState = &gameState;
    _gameStats = &gameStats;
}

void KorCommercialBuilding::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid,
                                       const GridTileContext& context, const GridTileProperties* properties,
                                       std::optional<GridIndex> index) {
    // Taken from the context only when all four are there, so a set game state means that the
    // other three are set too; RequireGame relies on this and tests just the one. Services given
    // earlier are kept.
    if (_gameState == nullptr && context.timing != nullptr && context.multipliers != nullptr &&
        context.gameState != nullptr && context.gameStats != nullptr)
        InitializeCurrencyConversion(*context.timing, *context.multipliers, *context.gameState, *context.gameStats);
    // Checked before the base initialises, since reading the saved processes dereferences these
    // pointers.
    RequireGame();
    KorBuilding::Initialize(std::move(storage), isometricGrid, context, properties, index);
    // Picks up the work of a finished building after loading. The staff routine runs during an
    // upgrade as well; only the profit loop waits.
    if (State() == BuildingState::Normal) {
        UpdateNoEmployeesIcon();
        StartEmployeesRoutine();
        // An upgrade pauses the loop until it completes.
        if (!IsUpgrading()) StartProfitRoutine();
    }
}

CommandServices KorCommercialBuilding::GameServices() const {
    CommandServices services = KorBuilding::GameServices();
    // The base's services win; the building's own pointers only fill the gaps.
    if (services.gameState == nullptr) services.gameState = _gameState;
    if (services.gameStats == nullptr) services.gameStats = _gameStats;
    if (services.timing == nullptr) services.timing = _timing;
    if (services.multipliers == nullptr) services.multipliers = _multipliers;
    return services;
}

bool KorCommercialBuilding::CanMoveToWarehouse() const {
    // A running conversion holds the building in place, whatever the base would allow.
    return _currencyConversionProcess == nullptr && KorBuilding::CanMoveToWarehouse();
}

Currency KorCommercialBuilding::UpgradeCost() const {
    RequireGame();
    // The commercial factor comes on top of the base's cost: 999 at 0.9 is 899.1 and becomes 899.
    return KorBuilding::UpgradeCost().Multiply(_multipliers->GetMultiplier(MultiplierType::CommercialCashCostUpgrade),
                                               RoundingMethod::Nearest, 0);
}

Currency KorCommercialBuilding::UpgradeInstantCost() const {
    RequireGame();
    return KorBuilding::UpgradeInstantCost().Multiply(
        _multipliers->GetMultiplier(MultiplierType::CommercialInstantGoldCostUpgrade), RoundingMethod::Nearest, 0);
}

void KorCommercialBuilding::OnUpgradeStarted() {
    KorBuilding::OnUpgradeStarted();
    // Stops only the loop. A started profit process stays in its member until OnUpgradeCompleted
    // replaces it.
    StopProfitRoutine();
}

void KorCommercialBuilding::RequireGame() const {
    if (_gameState == nullptr)
        throw std::logic_error("A commercial building was used before it knew its game");
}

const CommercialBuildingProperties& KorCommercialBuilding::RequireCommercialProperties() const {
    const CommercialBuildingProperties* properties = CommercialProperties();
    if (properties == nullptr) throw std::logic_error("A commercial building has no commercial configuration");
    return *properties;
}

void KorCommercialBuilding::SetEmployees(std::int32_t employees) {
    const std::int32_t difference = employees - _currentEmployees;
    // Stored before anything is told of it, because OnEmployeesChanged reads the new count for the
    // icon. Going from 4 to 5 adds 1 to the island. The value is not clamped here, so callers pass
    // one between 0 and the limit.
    _currentEmployees = employees;
    if (difference == 0) return;
    if (IslandState() != nullptr) IslandState()->AddEmployees(difference);
    OnEmployeesChanged(difference);
    // A hidden building changes its count without a pling.
    if (GetGameObject().ActiveInHierarchy()) ShowCountPling(CountKind::Worker, difference);
}

void KorCommercialBuilding::OnEmployeesChanged(std::int32_t difference) {
    (void)difference;
    UpdateNoEmployeesIcon();
}

void KorCommercialBuilding::SetCollectionBounce(tweening::Tweener* tweener,
                                                tweening::TransformScaleTweenerTrack* scaleTrack) {
    _profitScaleTweener = tweener;
    _scaleTweenerTrack = scaleTrack;
    // Gives the new track the scales for the current mirroring at once; otherwise it would keep
    // its own until the building is next mirrored.
    OnMirroredChanged(Mirrored());
}

void KorCommercialBuilding::OnMirroredChanged(bool mirrored) {
    KorBuilding::OnMirroredChanged(mirrored);
    // The track may be missing, in which case only the base reacts to the mirroring.
    if (tweening::TransformScaleTweenerTrack* track = _scaleTweenerTrack.Get()) {
        track->SetFrom(mirrored ? MirroredBounceFromScale : BounceFromScale);
        track->SetTarget(mirrored ? MirroredBounceToScale : BounceToScale);
    }
}

void KorCommercialBuilding::UpdateNoEmployeesIcon() {
    GridTileIconManager* icons = IconManager();
    if (icons == nullptr) return;
    // The icon follows the count alone, so calling this again with an unchanged count is harmless.
    if (_currentEmployees > 0) {
        icons->RemoveIcon(GridTileIconType::NoEmployees);
        return;
    }
    if (auto* icon = icons->SetIcon<ButtonGridTileIcon>(GridTileIconType::NoEmployees))
        icon->Init(Callback<void()>::Bind(this, &KorCommercialBuilding::OnBuildingPressed));
}

void KorCommercialBuilding::ShowProfitIcon() {
    // Clears the earlier icon first, so at most one of the three profit icons stands over the
    // building.
    RemoveProfitIcons();
    GridTileIconManager* icons = IconManager();
    if (icons == nullptr || _profitCollectBehaviour == nullptr) return;
    const auto press = Callback<void()>::Bind(this, &KorCommercialBuilding::OnBuildingPressed);
    // The multi-tap icon is given the behaviour itself, so it has to be removed before the
    // behaviour is destroyed; DropWaitingProfit and the loop keep that order.
    if (auto* multiTap = dynamic_cast<MultiTapProfitCollectBehaviour*>(_profitCollectBehaviour.get())) {
        if (auto* icon = icons->SetIcon<MultiTapCollectGridTileIcon>(GridTileIconType::MultiTapCollect))
            icon->Initialize(press, *multiTap);
        return;
    }
    const auto* full = dynamic_cast<const FullProfitCollectBehaviour*>(_profitCollectBehaviour.get());
    // The Profit icon is for a full-staff amount; a smaller one, or a behaviour of another kind,
    // gets LowProfit.
    const GridTileIconType type =
        full != nullptr && full->Maxed() ? GridTileIconType::Profit : GridTileIconType::LowProfit;
    if (auto* icon = icons->SetIcon<ButtonGridTileIcon>(type)) icon->Init(press);
}

void KorCommercialBuilding::RemoveProfitIcons() {
    GridTileIconManager* icons = IconManager();
    if (icons == nullptr) return;
    // All three are removed because the building does not remember which one it showed.
    icons->RemoveIcon(GridTileIconType::Profit);
    icons->RemoveIcon(GridTileIconType::LowProfit);
    icons->RemoveIcon(GridTileIconType::MultiTapCollect);
}

void KorCommercialBuilding::SetMaxEmployees(std::int32_t maxEmployees) {
    // The limit counts as the island's jobs, reported as a difference: from 10 to 15 adds 5.
    const std::int32_t difference = maxEmployees - _currentMaxEmployees;
    _currentMaxEmployees = maxEmployees;
    if (difference != 0 && IslandState() != nullptr) IslandState()->AddJobs(difference);
}

// ---- Employees

bool KorCommercialBuilding::UpdateEmployees() {
    if (IslandState() == nullptr) throw std::logic_error("A commercial building's staff stepped without its island");
    RequireGame();
    // Losing one is the default, and it stands without a road or when more people work than live
    // here. With a road, 120 available citizens against 119 employees hire one, 119 against 119
    // hold, and 118 against 119 lose one.
    std::int32_t step = -1;
    const std::int32_t population = IslandState()->AvailablePopulation();
    const std::int32_t employees = _gameState->GlobalEmployees();
    if (HasRoad() && population >= employees) step = population > employees ? 1 : 0;
    // Keeps the count between 0 and the limit: a full building with 10 of 10 stays at 10 when it
    // could hire, and an empty one stays at 0. Both return false, and nothing is saved.
    const std::int32_t count = std::max(0, std::min(_currentEmployees + step, _currentMaxEmployees));
    if (count == _currentEmployees) return false;
    SetEmployees(count);
    Serialize();
    return true;
}

// After a change the next step follows within 1 to 3 seconds, so a building fills or empties
// quickly; the range below, up to 30 seconds, slows down one whose count holds.
float KorCommercialBuilding::EmployeeChangedUpdateWaitTime() { return engine::Random::Range(1.0f, 3.0f); }
float KorCommercialBuilding::EmployeeUnchangedUpdateWaitTime() { return engine::Random::Range(2.0f, 30.0f); }

bool KorCommercialBuilding::IsEmployeesRoutineRunning() const {
    return GameRoutineRunner() != nullptr && GameRoutineRunner()->IsRunning(_employeesBehaviourRoutine);
}

void KorCommercialBuilding::StartEmployeesRoutine() {
    // Checked here so that the error reaches the caller instead of rising later inside the running
    // routine.
    if (GameRoutineRunner() == nullptr || IslandState() == nullptr)
        throw std::logic_error("The employees routine started before the building knew its island and runner");
    // A second start replaces the first routine; two at once would change the staff twice as fast.
    StopEmployeesRoutine();
    _employeesBehaviourRoutine = GameRoutineRunner()->StartCoroutine(EmployeesBehaviour());
}

void KorCommercialBuilding::StopEmployeesRoutine() {
    if (IsEmployeesRoutineRunning()) GameRoutineRunner()->StopCoroutine(_employeesBehaviourRoutine);
    // The handle is cleared even if nothing ran, so an old one is not asked about later.
    _employeesBehaviourRoutine = {};
}

engine::Routine KorCommercialBuilding::EmployeesBehaviour() {
    // The first wait counts as one after a change.
    bool changed = true;
    // Has no end of its own: StopEmployeesRoutine must end it before the building goes, because it
    // keeps using the building's members.
    while (true) {
        const float seconds = changed ? EmployeeChangedUpdateWaitTime() : EmployeeUnchangedUpdateWaitTime();
        WaitForGameTimeSeconds wait(*_timing, seconds);
        co_yield std::move(wait);
        // The result chooses the range of the next wait.
        changed = UpdateEmployees();
    }
}

// ---- Profit

Currencies KorCommercialBuilding::MultipliedProfit(const Currencies& profit) const {
    RequireGame();
    // With a profit factor of 1.5 and an XP factor of 2, 200 cash and 10 XP become 300 cash and 30
    // XP.
    Currencies result = profit * _multipliers->GetMultiplier(MultiplierType::CommercialBuildingProfit);
    // Experience carries the experience factor on top of the profit factor.
    result.SetValue("XP", result.GetValue("XP") * _multipliers->GetMultiplier(MultiplierType::XP));
    return result;
}

Currencies KorCommercialBuilding::Profit() const {
    // Guards the division below: before the first limit is set, and during a demolition, the limit
    // is 0. Otherwise the profit follows the staff, so 7 of 10 employees earn 210 of a full 300.
    if (_currentMaxEmployees == 0) return Currencies();
    // Multiplied before divided, so whole staff fractions stay exact.
    return CurrentProfit() * Decimal(_currentEmployees) / Decimal(_currentMaxEmployees);
}

// The stored profit includes the boost but not the multipliers. They are applied on reading, so a
// changed factor takes effect without rewriting the save.
Currencies KorCommercialBuilding::CurrentProfit() const { return MultipliedProfit(_currentProfit); }

Currencies KorCommercialBuilding::UnboostedCurrentProfit() const {
    const CommercialBuildingProperties& properties = RequireCommercialProperties();
    // Starts from the level's table entry, as the stored profit already contains the boost.
    return MultipliedProfit(EntryForLevel(properties.ProfitPerLevel(), CurrentLevel(), "profitCash", properties.BaseKey()));
}

Currencies KorCommercialBuilding::ExtraProfitNextLevel() const {
    const std::vector<Currencies>& list = RequireCommercialProperties().ProfitPerLevel();
    const std::int32_t level = CurrentLevel();
    // Empty at the last level: with three entries, level 1 gives entry 2 minus entry 1, while
    // level 2 has no successor. The level is checked for being negative before the cast, which
    // would turn it into a huge index.
    if (level < 0 || static_cast<std::size_t>(level) + 1 >= list.size()) return Currencies();
    return list[static_cast<std::size_t>(level) + 1] - list[static_cast<std::size_t>(level)];
}

std::int32_t KorCommercialBuilding::UnboostedMaxEmployees() const {
    const CommercialBuildingProperties& properties = RequireCommercialProperties();
    return EntryForLevel(properties.EmployeesPerLevel(), CurrentLevel(), "jobs", properties.BaseKey());
}

std::int32_t KorCommercialBuilding::ExtraEmployeesNextLevel() const {
    return ExtraForNextLevel(RequireCommercialProperties().EmployeesPerLevel(), CurrentLevel());
}

void KorCommercialBuilding::SetMaxEmployeesAndProfit() {
    const CommercialBuildingProperties& properties = RequireCommercialProperties();
    const std::int32_t level = CurrentLevel();
    // A boost of 25 makes the factor 125 / 100, so a table profit of 200 is stored as 250.
    const std::int32_t boost = ClampedBoostPercentage();
    _currentProfit = EntryForLevel(properties.ProfitPerLevel(), level, "profitCash", properties.BaseKey()) *
                     (Decimal(boost + 100) / Decimal(100));
    SetMaxEmployees(BoostedValue(EntryForLevel(properties.EmployeesPerLevel(), level, "jobs", properties.BaseKey()), boost));
    // The limit is set first, then the staff is cut to it: when an ending boost lowers the limit
    // from 12 to 10, 12 employees become 10. A higher limit adds nobody here; the staff routine
    // fills it.
    SetEmployees(std::min(Employees(), MaxEmployees()));
}

void KorCommercialBuilding::OnBoostedPercentageChanged() {
    KorBuilding::OnBoostedPercentageChanged();
    // Recomputed from the tables, not scaled from the old values, so repeated boost changes do not
    // add up.
    SetMaxEmployeesAndProfit();
    Serialize();
}

void KorCommercialBuilding::OnConstructionFinished() {
    // An activatable building starts working with its activation (its first upgrade).
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr || !properties->Activatable()) {
        // Limit and profit come before the routines, which read both.
        SetMaxEmployeesAndProfit();
        StartProfitRoutine();
        StartEmployeesRoutine();
        UpdateNoEmployeesIcon();
    }
    KorBuilding::OnConstructionFinished();
}

void KorCommercialBuilding::OnUpgradeCompleted(double completionTime) {
    KorBuilding::OnUpgradeCompleted(completionTime);
    SetMaxEmployeesAndProfit();
    // The period counts from the upgrade's completion, which may lie before the game was opened.
    const double elapsed = _timing->GetTime(DeltaTimeType::Game) - completionTime;
    // For a period of 300 seconds, an upgrade completed 120 seconds ago leaves 180 to wait, and
    // one completed 400 seconds ago leaves 0. Time beyond one period is not credited.
    const double duration = std::max(0.0, RequireCommercialProperties().ProfitDurationSeconds() - elapsed);
    // The period from before the upgrade is ended, and its remaining time is not carried over.
    if (_profitProcess != nullptr) _profitProcess->Cancel();
    _profitProcess = std::make_unique<UpspeedableProcess>(*_timing, *_multipliers, *_gameState, duration,
                                                          CurrenciesSpentReason::Unknown);
    UpdateNoEmployeesIcon();
    // Last, so the loop finds the new process. A conversion or a waiting profit still comes first
    // in the loop.
    StartProfitRoutine();
}

void KorCommercialBuilding::OnDemolishStarted() {
    KorBuilding::OnDemolishStarted();
    // Both routines stop before the counts are cleared, so no staff step can come in between. The
    // profit process and a waiting profit are kept for a cancelled demolition.
    StopProfitRoutine();
    StopEmployeesRoutine();
    // Passing through the setters takes this building's staff and jobs out of the island's totals;
    // staff goes first, so it does not exceed the limit.
    SetEmployees(0);
    SetMaxEmployees(0);
}

void KorCommercialBuilding::OnDemolishCancelled() {
    // Brings back the limit and the profit but not the staff, which was set to 0; the routine
    // started below hires again one by one.
    SetMaxEmployeesAndProfit();
    KorBuilding::OnDemolishCancelled();
    StartProfitRoutine();
    StartEmployeesRoutine();
}

double KorCommercialBuilding::ProfitTimeLeft() const {
    // The conversion comes first, in the same order as the loop's branches.
    if (_currencyConversionProcess != nullptr) return _currencyConversionProcess->TimeLeft();
    if (_profitProcess != nullptr) return _profitProcess->TimeLeft();
    return 0.0;
}

bool KorCommercialBuilding::HasTimeLeft() const {
    return (_currencyConversionProcess != nullptr || _profitProcess != nullptr) && ProfitTimeLeft() > 0.0;
}

std::int32_t KorCommercialBuilding::ProfitRoutineState() const {
    // Follows the loop's order of branches. A running profit period has no state of its own and
    // counts as idle.
    if (_currencyConversionProcess != nullptr) return ProfitRoutineConverting;
    if (_profitCollectBehaviour != nullptr) return ProfitRoutineProfitWaiting;
    return ProfitRoutineIdle;
}

bool KorCommercialBuilding::IsProfitRoutineRunning() const {
    return GameRoutineRunner() != nullptr && GameRoutineRunner()->IsRunning(_profitLoopRoutine);
}

void KorCommercialBuilding::StartProfitRoutine() {
    if (GameRoutineRunner() == nullptr)
        throw std::logic_error("The profit loop started before the building knew its routine runner");
    // Restarting loses no progress, since the new routine picks its branch from the members. It
    // also keeps a second loop from working on the same members.
    StopProfitRoutine();
    _profitLoopRoutine = GameRoutineRunner()->StartCoroutine(ProfitLoopBehaviour());
    RequestSaveUpload();
}

void KorCommercialBuilding::StopProfitRoutine() {
    if (IsProfitRoutineRunning()) GameRoutineRunner()->StopCoroutine(_profitLoopRoutine);
    _profitLoopRoutine = {};
    // A stopped routine does not reach the removal after its wait, so its icons are taken away
    // here.
    RemoveProfitIcons();
    if (GridTileIconManager* icons = IconManager()) icons->RemoveIcon(GridTileIconType::CommercialConvert);
}

engine::Routine KorCommercialBuilding::ProfitLoopBehaviour() {
    // Each pass takes one branch, waits, and clears the member that led there, so the next pass
    // moves on. A finished conversion or period leads to the collect branch if it left something.
    while (true) {
        if (_currencyConversionProcess != nullptr) {
            // Conversion wait.
            if (GridTileIconManager* icons = IconManager()) icons->SetIcon(GridTileIconType::CommercialConvert);
            // The member is tested for null on each check because other methods may reset it while
            // the loop waits.
            engine::Yield converting = engine::WaitWhile(
                [this] { return _currencyConversionProcess != nullptr && _currencyConversionProcess->KeepWaiting(); });
            co_yield std::move(converting);
            if (GridTileIconManager* icons = IconManager()) icons->RemoveIcon(GridTileIconType::CommercialConvert);
            // A cancelled conversion leaves nothing to collect, and the next pass starts an
            // ordinary period.
            if (_currencyConversionProcess != nullptr && !_currencyConversionProcess->Cancelled())
                _profitCollectBehaviour = std::make_unique<MultiTapProfitCollectBehaviour>(
                    _currencyConversionProcess->ToCurrencies(), CurrenciesEarnedReason::CurrencyConversion);
            // Cleared only after its yield was read, and before the event, so listeners already
            // find the building free of the conversion. The save that follows holds the waiting
            // profit in its place.
            _currencyConversionProcess.reset();
            CurrencyConversionStateChangedEvent.Invoke(false);
            Serialize();
        } else if (_profitCollectBehaviour != nullptr) {
            // Collect wait: the taps collect (OnBuildingPressed) until nothing is left.
            ShowProfitIcon();
            // Ends when the last tap is used up or when DropWaitingProfit removes the behaviour.
            engine::Yield collecting = engine::WaitWhile(
                [this] { return _profitCollectBehaviour != nullptr && _profitCollectBehaviour->CanCollect(); });
            co_yield std::move(collecting);
            RemoveProfitIcons();
            _profitCollectBehaviour.reset();
            Serialize();
        } else {
            // Profit wait.
            if (_profitProcess == nullptr) {
                // Only when none is left: a process read from the save or set by
                // OnUpgradeCompleted runs on with its remaining time.
                _profitProcess = std::make_unique<UpspeedableProcess>(
                    *_timing, *_multipliers, *_gameState, RequireCommercialProperties().ProfitDurationSeconds(),
                    CurrenciesSpentReason::Unknown);
                Serialize();
            }
            engine::Yield producing =
                engine::WaitWhile([this] { return _profitProcess != nullptr && _profitProcess->KeepWaiting(); });
            co_yield std::move(producing);
            bool offered = false;
            if (_profitProcess != nullptr && !_profitProcess->Cancelled()) {
                // The staff at the end of the period decides the whole amount; how many worked
                // during it does not matter.
                const Currencies total = Profit();
                if (!total.IsEmpty()) {
                    // Maxed: the total lacks nothing of the full-staff profit, both multiplied.
                    const bool maxed = total.MissingCurrencies(CurrentProfit()).IsEmpty();
                    _profitCollectBehaviour = std::make_unique<FullProfitCollectBehaviour>(
                        total, CurrenciesEarnedReason::BuildingCollect, maxed, _extraCollectTimes);
                    offered = true;
                }
            }
            // Cleared on every path, also after a cancelled or empty period, so that the next pass
            // can start a fresh one.
            _profitProcess.reset();
            Serialize();
            // A period of no length that yields nothing (no staff yet) would otherwise start the
            // next one at once, writing and uploading the save up to the runner's bound of steps in
            // every frame.
            if (!offered) co_yield engine::NextFrame();
        }
    }
}

void KorCommercialBuilding::OnBuildingPressed() {
    // Without a waiting profit, as during a period or a conversion, the tap is an ordinary one and
    // may open the building popup.
    if (State() != BuildingState::Normal || _profitCollectBehaviour == nullptr) {
        KorBuilding::OnBuildingPressed();
        return;
    }
    RequireGame();
    // The tap is taken out of the saved state, earned, counted and saved; FollowChange shows it.
    CollectProfit(CommandTarget(), GameServices(), this).Execute();
}

void KorCommercialBuilding::ShowCollectedTap(const Currencies& currencies) {
    ShowCurrencyPlings(currencies);
    BuildingPresentation::PlayClip(Clip::CollectCoinsCash);
    // The bounce is reset before it plays, so quick taps each start it from the beginning.
    if (tweening::Tweener* bounce = _profitScaleTweener.Get()) {
        bounce->StopAndReset(false);
        bounce->Play();
    }
    CollectedEvent.Invoke(*this, currencies);
}

void KorCommercialBuilding::FollowChange(const TileChange& change) {
    switch (change.kind) {
        case TileChange::Kind::ProfitCollected:
            // The building's own copy of the waiting profit steps as the stored one did (the
            // multi-tap icon follows the copy).
            if (_profitCollectBehaviour != nullptr && _profitCollectBehaviour->CanCollect()) _profitCollectBehaviour->Collect();
            // One change can carry several taps, and each gets its own plings, sound and event.
            // Nothing is earned here; the command has done that.
            for (const TileChange::Earning& tap : change.earned) ShowCollectedTap(tap.currencies);
            if (change.profitUsedUp) DropWaitingProfit();
            break;
        case TileChange::Kind::ConversionStarted:
            // A profit that still waited was collected whole; the conversion replaces the period.
            if (_profitCollectBehaviour != nullptr) {
                while (_profitCollectBehaviour->CanCollect()) _profitCollectBehaviour->Collect();
                for (const TileChange::Earning& tap : change.earned) ShowCollectedTap(tap.currencies);
                DropWaitingProfit();
            }
            if (_profitProcess != nullptr) {
                // Cancelled before it is dropped, so no half-finished period is waiting when the
                // conversion ends.
                _profitProcess->Cancel();
                _profitProcess.reset();
            }
            // Built from the tile's stored entry, so the running conversion matches the saved one.
            // It has to be in place before the loop restarts, which then enters the conversion
            // branch.
            _currencyConversionProcess = std::make_unique<kor::CurrencyConversionProcess>(
                Storage().GetStorageDict(CurrencyConversionKey), *_timing, *_multipliers, *_gameState);
            // A building not initialised yet keeps the conversion; its loop starts with Initialize.
            if (GameRoutineRunner() != nullptr) StartProfitRoutine();
            CurrencyConversionStateChangedEvent.Invoke(true);
            Serialize();
            break;
        default: KorBuilding::FollowChange(change); break;
    }
}

void KorCommercialBuilding::DropWaitingProfit() {
    // The icons first: the multi-tap icon leaves the behaviour it shows.
    RemoveProfitIcons();
    _profitCollectBehaviour.reset();
}

// ---- Currency conversion

Currencies KorCommercialBuilding::ApplyMultiplierToCurrencyConversion(const Currencies& toCurrency) const {
    // The yield rule is kept with the command, so this amount is not calculated separately here.
    return ConvertCurrency::Yield(BuildingProperties(), toCurrency);
}

void KorCommercialBuilding::StartCurrencyConversion(const CurrencyConversionProperties& properties) {
    // No payment means that no offer from the popup was chosen.
    StartCurrencyConversion(properties, std::nullopt);
}

void KorCommercialBuilding::StartCurrencyConversion(const CurrencyConversionProperties& properties,
                                                    std::optional<Currencies> payment) {
    if (_gameState == nullptr)
        throw std::logic_error("A currency conversion started before the building knew its game");
    // Paid, written into the state, announced to FollowChange and saved, or refused with nothing done.
    const CommandAnswer answer =
        ConvertCurrency(CommandTarget(), GameServices(),
                        ConvertCurrency::Request{.conversion = &properties, .payment = std::move(payment), .earnSource = this})
            .Execute();
    // Only these two refusals are answered here; any other result ends the call without a message.
    if (answer.reason == CommandReason::Busy) {
        engine::Log::Warning("A currency conversion is already running on this building");
    } else if (answer.reason == CommandReason::NotEnoughCurrency) {
        // The offer chosen in the more-cash-or-gold popup reaches the building only while it is there.
        const CurrencyConversionProperties* conversion = &properties;
        // An accepted offer calls this method again with the offer as payment. The configuration
        // is held by pointer, so it has to outlive the popup.
        OfferMissing(answer, 0, [this, conversion](const Currencies& offer) { StartCurrencyConversion(*conversion, offer); });
    }
}

// ---- Saved state

StorageDictionary KorCommercialBuilding::Serialize() {
    StorageDictionary storage = KorBuilding::Serialize();
    storage.Set(MaxEmployeesKey, _currentMaxEmployees);
    storage.Set(EmployeesKey, _currentEmployees);
    storage.Set(ProfitKey, _currentProfit);
    // A process that does not exist removes its key, which Deserialize reads as no process; an old
    // entry would otherwise come back on loading.
    storage.SetOrRemove(ProfitProcessKey, _profitProcess);
    storage.SetOrRemove(CurrencyConversionKey, _currencyConversionProcess);
    ProfitCollectBehaviour::WriteTo(storage, _profitCollectBehaviour.get());
    // Each call asks for an upload, so calling this in every frame is costly.
    RequestSaveUpload();
    return storage;
}

void KorCommercialBuilding::Deserialize(StorageDictionary tileStorage) {
    KorBuilding::Deserialize(std::move(tileStorage));
    const StorageDictionary& storage = Storage();
    // The island's totals are saved with the island, so the read counts are not reported again.
    _currentMaxEmployees = storage.Get<std::int32_t>(MaxEmployeesKey, 0);
    // Written to the fields directly; SetEmployees would add the same staff to the island a second
    // time.
    _currentEmployees = storage.Get<std::int32_t>(EmployeesKey, 0);
    _currentProfit = storage.GetModel(
        ProfitKey, [](const StorageDictionary& stored) { return Currencies(stored); }, Currencies());

    // Dropped first, so that reading a save without this key does not leave the earlier process
    // running.
    _profitProcess.reset();
    if (storage.Contains(ProfitProcessKey))
        _profitProcess = std::make_unique<UpspeedableProcess>(storage.GetStorageDict(ProfitProcessKey), *_timing,
                                                              *_multipliers, *_gameState);
    _currencyConversionProcess.reset();
    if (storage.Contains(CurrencyConversionKey))
        _currencyConversionProcess = std::make_unique<kor::CurrencyConversionProcess>(
            storage.GetStorageDict(CurrencyConversionKey), *_timing, *_multipliers, *_gameState);

    // Restores a profit that was waiting; the loop then goes on with collecting instead of
    // starting a period.
    _profitCollectBehaviour = ProfitCollectBehaviour::ReadFrom(storage);
    if (_profitCollectBehaviour != nullptr &&
        _profitCollectBehaviour->ProfitCollectBehaviourType() == ProfitCollectBehaviour::BehaviourType::MultiTap)
        RequestSaveUpload();
}

void KorCommercialBuilding::OnDestroy() {
    // Both routines use this building's members, so they end before the base tears it down.
    StopProfitRoutine();
    StopEmployeesRoutine();
    KorBuilding::OnDestroy();
}

}  // namespace kor
