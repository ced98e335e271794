/*
 * Runs a building tile through its life on coroutines that wait for timed processes the building
 * owns. A placed tile enters through OnStatusChanged and a loaded one through Initialize; both
 * reach the same state setters, which save a changed state and start the routine, banner or icon
 * that goes with it. Taps arrive at OnBuildingPressed and act by state, while starting or
 * cancelling a demolition goes out as a command and comes back through FollowChange. Serialize
 * rewrites the saved keys from the fields, so the fields must be current before it is called.
 * Speed-up requests and progress bars refer to a process by address, so its owner must consider
 * them before resetting it.
 */
#include "buildings/Building.h"

#include <algorithm>
#include <utility>

#include "buildings/BuildingPresentation.h"
#include "buildings/construction/ConstructionYard.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/icons/ButtonGridTileIcon.h"
#include "buildings/icons/DemolishGridTileIcon.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/OpeningBannerGridTileIcon.h"
#include "buildings/speedup/SpeedupPopupRequest.h"
#include "city/commands/CancelDemolition.h"
#include "city/commands/DemolishBuilding.h"
#include "currency/CurrenciesEarnedReason.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/time/Timing.h"
#include "islands/roads/Road.h"
#include "islands/commands/MissingCurrencyOffer.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "currency/FlyingCurrenciesData.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/PlingManager.h"
#include "presentation/hud/ProgressOverlay.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "analytics/Analytics.h"

namespace kor {

// Only a request made for this very process is cut loose, compared by address, so a finished
// construction leaves a demolition's request alone. It must run before the process is reset, since
// afterwards there is no address left to compare. A null process matches nothing.
void Building::ForgetSpeedupRequestFor(const UpspeedableProcess* process) {
    if (_lastSpeedupRequest != nullptr && process != nullptr && _lastSpeedupRequest->Process() == process)
        _lastSpeedupRequest->ForgetProcess();
}

void Building::RequestSaveUpload() const {
    if (Context().saveUpload) Context().saveUpload();
}

Building::~Building() = default;

void Building::Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                          const GridTileProperties* properties, std::optional<GridIndex> index) {
    if (PlingManager* plings = _plingManager.Get(); plings != nullptr && context.overlayManager != nullptr)
        plings->Initialize(*context.overlayManager);
    // The base initialisation has to come before the switch below, because it reads the saved
    // state back and so decides which case is entered.
    GridTile::Initialize(std::move(storage), isometricGrid, context, properties, index);
    if (CurrencyAnimationSource* source = _currencyAnimationSource.Get()) source->Initialize(this);
    // For a loaded tile the state already equals the one its setter would write, so the setters
    // save nothing here and only restart what the state runs: the routine, the banner or the
    // icons. Preview has nothing to resume.
    switch (_state) {
        case BuildingState::Constructing: SetConstructingState(); break;
        case BuildingState::WaitingForConstructionFinish: SetWaitingForConstructionFinishState(); break;
        case BuildingState::Normal: SetNormalState(); break;
        case BuildingState::Demolishing: SetDemolishingState(); break;
        case BuildingState::Preview: break;
    }
}

// Tears down in dependency order. The routines are stopped first because they wait on the
// processes, then the progress bar and the speed-up request let go of them, and only then are the
// processes freed. No event is raised and nothing is saved here, so destroying the object is not
// the same as demolishing the building.
void Building::OnDestroy() {
    CancelLongPress();
    StopConstructionRoutine();
    StopDemolishRoutine();
    if (ProgressOverlay* bar = _constructionProgressOverlay.Get()) bar->Initialize(nullptr);
    if (_lastSpeedupRequest != nullptr) _lastSpeedupRequest->ForgetProcess();
    _constructionUpspeedableProcess.reset();
    _demolishUpspeedableProcess.reset();
    GridTile::OnDestroy();
}

// ---- State

void Building::SetConstructingState() {
    if (_state != BuildingState::Constructing) {
        _state = BuildingState::Constructing;
        Serialize();
    }
    // StartConstructing looks for the process straight after this call, so it counts on the
    // routine running up to its first wait inside StartCoroutine. If the routine ends in there,
    // the returned id is assigned after the routine has cleared the field, which is why the runner
    // is asked whether it runs instead of testing the id.
    if (!IsConstructionRoutineRunning() && GameRoutineRunner() != nullptr)
        _constructionRoutine = GameRoutineRunner()->StartCoroutine(ConstructionRoutine());
}

void Building::SetWaitingForConstructionFinishState() {
    if (_state != BuildingState::WaitingForConstructionFinish) {
        _state = BuildingState::WaitingForConstructionFinish;
        Serialize();
    }
    ToggleFinishConstructionIcon(true);
}

// Reached from the opening, from a cancelled demolition and from loading. The icon update has to
// follow the state change, because the missing-road icon is withheld while the state is
// Constructing.
void Building::SetNormalState() {
    if (_state != BuildingState::Normal) {
        _state = BuildingState::Normal;
        Serialize();
    }
    UpdateMissingRoadIcon();
}

void Building::SetDemolishingState() {
    if (_state != BuildingState::Demolishing) {
        _state = BuildingState::Demolishing;
        Serialize();
    }
    if (GridTileIconManager* icons = IconManager())
        if (auto* icon = icons->SetIcon<DemolishGridTileIcon>(GridTileIconType::Demolish))
            icon->Init(Callback<void()>::Bind(this, &Building::OnBuildingPressed));
    // Both a loaded demolition and a freshly commanded one come through here, so the check keeps a
    // second routine from waiting on the same process and removing the tile twice. Without a
    // runner the building stays in the demolishing state and no timer is followed.
    if (GameRoutineRunner() != nullptr && !GameRoutineRunner()->IsRunning(_demolishBehaviourRoutine))
        _demolishBehaviourRoutine = GameRoutineRunner()->StartCoroutine(DemolishBehaviour());
}

void Building::OnStatusChanged(GridTileStatus oldStatus) {
    GridTile::OnStatusChanged(oldStatus);
    GridTileIconManager* icons = IconManager();
    // A building picked up (or not placed yet) shows no icon until it stands again.
    if (Status() == GridTileStatus::Preview || Status() == GridTileStatus::Moving) {
        if (icons != nullptr) icons->HideIcon();
        return;
    }
    if (Status() != GridTileStatus::Created) return;
    if (oldStatus == GridTileStatus::Moving) {
        // A moved building may have gained or lost its road, so the check is repeated at the new
        // place. No particular road caused it, and the handler ignores its argument, so null will
        // do.
        OnAdjacentRoadsChanged(nullptr);
    } else if (oldStatus == GridTileStatus::Preview) {
        // Only the flag is stored here. The state is not Constructing yet, so a full update of the
        // missing-road icon would put it over a building without a road just as its construction
        // begins. SetNormalState brings the icon up once the building opens.
        SetHasRoad(CheckForRoad());
        StartConstructing();
    }
    if (GridTileIconManager* placed = IconManager()) placed->ShowIcon();
}

// ---- Roads and boosts

bool Building::HasRoad() const {
    // A building that needs no road answers true although its stored flag is false, since
    // CheckForRoad returns false for it. Code that wants to know whether the building is served
    // must therefore ask HasRoad, not the flag.
    const kor::BuildingProperties* properties = BuildingProperties();
    return (properties != nullptr && !properties->CheckForRoad()) || _hasRoad;
}

void Building::SetHasRoad(bool hasRoad) {
    if (hasRoad == _hasRoad) return;
    _hasRoad = hasRoad;
    Serialize();
}

bool Building::CheckForRoad() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    if (properties == nullptr || !properties->CheckForRoad() || Grid() == nullptr) return false;
    const std::vector<GridTile*> neighbours = Grid()->GetNeighbourTiles(*this);
    return std::any_of(neighbours.begin(), neighbours.end(),
                       [](GridTile* tile) { return dynamic_cast<Road*>(tile) != nullptr; });
}

// Looks at all neighbours again instead of trusting the road that changed: when one of two
// adjoining roads goes, the other still serves the building. The icon is updated even if the flag
// stays the same.
void Building::OnAdjacentRoadsChanged(Road* /*road*/) {
    SetHasRoad(CheckForRoad());
    UpdateMissingRoadIcon();
}

void Building::UpdateMissingRoadIcon() {
    GridTileIconManager* icons = IconManager();
    if (icons == nullptr) return;
    // The state is tested beside the road because a construction site without a road would
    // otherwise get the icon. The other states, the opening banner and demolition included, are
    // not exempt.
    if (HasRoad() || _state == BuildingState::Constructing) {
        icons->RemoveIcon(GridTileIconType::MissingRoad);
        return;
    }
    if (auto* icon = icons->SetIcon<ButtonGridTileIcon>(GridTileIconType::MissingRoad))
        icon->Init(Callback<void()>::Bind(this, &Building::OnBuildingPressed));
}

GridTileIconManager* Building::IconManager() const { return GetGameObject().GetComponent<GridTileIconManager>(); }

void Building::ToggleFinishConstructionIcon(bool show) {
    GridTileIconManager* icons = IconManager();
    if (icons == nullptr) return;
    if (!show) {
        icons->RemoveIcon(GridTileIconType::OpeningBanner);
        return;
    }
    if (auto* icon = icons->SetIcon<OpeningBannerGridTileIcon>(GridTileIconType::OpeningBanner))
        icon->Init(Callback<void()>::Bind(this, &Building::OnBuildingPressed));
}

// Clamping happens on reading and the stored sum stays exact, so boosts can be taken back. With 80
// and 40 the total is 120 and this returns 100; removing the 40 leaves 80. Had 100 been stored,
// the removal would have left 60.
std::int32_t Building::ClampedBoostPercentage() const { return std::clamp(_totalBoostedPercentage, 0, 100); }

void Building::AddBoostPercentage(std::int32_t amount) {
    _totalBoostedPercentage += amount;
    // The landmark saves that it boosts this building at once, so the total goes into the save at
    // once too, also while constructing (nothing rewrites the island's tiles later to catch it).
    if (amount != 0) TileStorage().Set(BoostedPercentageKey, _totalBoostedPercentage);
    // The hook comes after the total is updated and stored, so an override reads the new value. An
    // amount of zero neither writes nor notifies, and a negative amount withdraws a boost along
    // the same path.
    if (amount != 0 && _state != BuildingState::Constructing && _state != BuildingState::Demolishing &&
        Status() != GridTileStatus::Destroyed)
        OnBoostedPercentageChanged();
}

// ---- Processes

double Building::GameTimeNow() const { return GetTiming() != nullptr ? GetTiming()->GameTime() : 0.0; }

bool Building::CanRunProcesses() const {
    return Context().timing != nullptr && Context().multipliers != nullptr && Context().gameState != nullptr;
}

// Returns none when a collaborator is missing, and callers must cope with that: the construction
// routine then skips its wait and completes in the same step, and the demolition routine completes
// on the next frame.
std::unique_ptr<UpspeedableProcess> Building::NewProcess(double duration, CurrenciesSpentReason reason) const {
    if (!CanRunProcesses()) return nullptr;
    return std::make_unique<UpspeedableProcess>(*Context().timing, *Context().multipliers, *Context().gameState,
                                                duration, reason);
}

std::unique_ptr<UpspeedableProcess> Building::ReadProcess(std::string_view key) const {
    if (!CanRunProcesses()) return nullptr;
    // A missing dictionary reads as an ended process, so its routine completes on its next step.
    const StorageDictionary stored =
        Storage().Contains(key) ? Storage().GetStorageDict(key) : StorageDictionary();
    return std::make_unique<UpspeedableProcess>(stored, *Context().timing, *Context().multipliers,
                                                *Context().gameState);
}

// ---- Construction

double Building::ConstructionDuration() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr ? properties->ConstructionDurationSeconds() : 0.0;
}

// Zero does not mean finished here. Once the process is gone the configured duration is returned
// again, so a building that takes 60 seconds reads 60 before its construction and after it. Check
// the state to learn whether it is built.
double Building::ConstructionTimeLeft() const {
    return _constructionUpspeedableProcess != nullptr ? _constructionUpspeedableProcess->TimeLeft()
                                                      : ConstructionDuration();
}

bool Building::IsConstructionRoutineRunning() const {
    return GameRoutineRunner() != nullptr && GameRoutineRunner()->IsRunning(_constructionRoutine);
}

void Building::StartConstructing() {
    SetConstructingState();
    OnConstructionStarted();
    const kor::BuildingProperties* properties = BuildingProperties();
    // The process exists at this point only if the routine is still waiting. A construction
    // without duration has already passed to the banner state, so no cranes are taken that
    // FinishTracking would have no later chance to give back. Initialize enters the state without
    // this method, so neither the hook nor this tracking runs on loading.
    if (_constructionUpspeedableProcess != nullptr && Cranes() != nullptr && properties != nullptr)
        Cranes()->StartTracking(*this, _constructionUpspeedableProcess->EndTime(), properties->ConstructionCranes());
    Serialize();
}

engine::Routine Building::ConstructionRoutine() {
    // A process read from the save is enough to enter the wait, even if the configured duration is
    // now 0. With neither a process nor a duration the routine falls straight through to
    // completion without yielding.
    if (ConstructionDuration() > 0 || _constructionUpspeedableProcess != nullptr) {
        if (_constructionUpspeedableProcess == nullptr)
            _constructionUpspeedableProcess = NewProcess(ConstructionDuration(), CurrenciesSpentReason::SpeedupBuild);
        if (UpspeedableProcess* process = _constructionUpspeedableProcess.get()) {
            // Writes the new process to the save before the wait begins, so that a game closed
            // during construction resumes the same timer instead of a fresh one.
            Serialize();
            ShowConstructionProgressBar(*process);
            ShowConstructionYard();
            if (process->KeepWaiting()) co_yield engine::WaitUntil(*process);
        }
    }
    // Runs while the process still exists, because the progress bar was given its address and is
    // taken away in here. The cranes and the construction site go in the same call.
    OnConstructionCompleted();
    // Clearing the id before the remaining steps makes the construction count as no longer
    // running, so StopConstructionRoutine will not try to stop the routine from within its own
    // last step.
    _constructionRoutine = {};
    ForgetSpeedupRequestFor(_constructionUpspeedableProcess.get());
    // Released before the state changes, so that the save written by the setter holds the banner
    // state and has lost the process key together.
    _constructionUpspeedableProcess.reset();
    SetWaitingForConstructionFinishState();
    Serialize();
}

void Building::StopConstructionRoutine() {
    if (IsConstructionRoutineRunning()) GameRoutineRunner()->StopCoroutine(_constructionRoutine);
    _constructionRoutine = {};
}

void Building::OnConstructionCompleted() {
    if (Cranes() != nullptr) Cranes()->FinishTracking(*this);
    RemoveConstructionProgressBar();
    RemoveConstructionYard();
    if (_giveXpOnConstruction) BuildingPresentation::PlayClip(Clip::ConstructionFinished);
}

// Expects a building whose banner is waiting; OnBuildingPressed makes that check. The state turns
// Normal before the reward is paid, so a further tap finds nothing to open. The second Serialize
// picks up whatever an override of OnConstructionFinished changed, since SetNormalState wrote
// before it ran.
void Building::FinishConstruction() {
    SetNormalState();
    OnConstructionFinished();
    Serialize();
    // Uploaded once the finished building is written.
    RequestSaveUpload();
}

void Building::OnConstructionFinished() {
    if (_giveXpOnConstruction) {
        const kor::BuildingProperties* properties = BuildingProperties();
        GameState* gameState = GetGameState();
        // Only a reward named XP is paid here, and none at the maximum level; a reward in another
        // currency is left unpaid by this method.
        if (properties != nullptr && gameState != nullptr && properties->ConstructionReward().Name() == "XP" &&
            !gameState->ReachedMaxLevel()) {
            gameState->EarnCurrencies(properties->ConstructionReward(), CurrenciesEarnedReason::BuildingConstruction,
                                      FlyingCurrenciesData(this, 1));
            ShowCurrencyPlings(Currencies{properties->ConstructionReward()}, Clip::CollectXP);
        }
        // Stands outside the reward check, so a new building counts as built even when it earned
        // nothing, for example at the maximum level.
        if (Context().gameStats != nullptr) Context().gameStats->AddGlobalBuildingsBuilt(1);
    }
    ToggleFinishConstructionIcon(false);
    FireConstructionFinishedEvent(GameTimeNow());
}

void Building::SetPlingManager(PlingManager* plingManager) { _plingManager = plingManager; }

void Building::SetCurrencyAnimationSource(CurrencyAnimationSource* source) { _currencyAnimationSource = source; }

PlingManager* Building::GetPlingManager() const { return _plingManager.Get(); }

void Building::ShowCurrencyPlings(const Currencies& currencies, std::optional<Clip> sound) {
    PlingManager* plings = _plingManager.Get();
    if (plings != nullptr && GetTiming() != nullptr) {
        plings->ShowCurrencyPlings(*GetTiming(), currencies, sound);
        return;
    }
    // Without plings to show the earning is still heard.
    if (sound) BuildingPresentation::PlayClip(*sound);
}

// Only ends the process. The waiting routine notices this on its next step and does the usual
// completion, so the banner still appears and still needs a tap.
void Building::SpeedupConstruction() {
    if (_constructionUpspeedableProcess != nullptr) _constructionUpspeedableProcess->FreeSpeedup();
}

void Building::OverrideConstructionDuration(double duration) {
    if (_constructionUpspeedableProcess == nullptr) return;
    _constructionUpspeedableProcess->OverrideDuration(duration);
    Serialize();
    if (ConstructionYard* yard = _constructionYard.Get()) yard->ResetAnimation();
}

void Building::ShowConstructionYard() {
    if (_constructionYard || !_yardTemplate || GetTiming() == nullptr || GameRoutineRunner() == nullptr) return;
    UpdateTransform();
    ConstructionYard& yard = _yardTemplate(GetGameObject());
    // The handle is set before OnHiddenChanged is called below, because that method decides by it
    // whether the building's own picture gives way to the site.
    _constructionYard = &yard;
    yard.Initialize(*this, *GetTiming(), *GameRoutineRunner());
    OnHiddenChanged(Hidden());
}

void Building::RemoveConstructionYard() {
    ConstructionYard* yard = _constructionYard.Get();
    if (yard == nullptr) return;
    yard->StopRoutine();
    engine::Object::Destroy(yard->GetGameObject());
    // Cleared before the hidden state is applied again, so OnHiddenChanged takes its plain path
    // and the building's own picture returns unless the tile really is hidden.
    _constructionYard = nullptr;
    UpdateTransform();
    OnHiddenChanged(Hidden());
}

ProgressOverlay* Building::CreateProgressOverlay(const UpspeedableProcess& process) {
    OverlayManager* overlays = Context().overlayManager;
    if (overlays == nullptr) return nullptr;
    ProgressOverlay* bar =
        overlays->CreateOverlay<ProgressOverlay>(GetGameObject(), OverlayType::Progress, ProgressOverlay::TypeName);
    // The bar receives the address of the process and not a copy, so it has to be removed, or
    // initialised with null as OnDestroy does, when the process goes away.
    if (bar != nullptr) bar->Initialize(&process);
    return bar;
}

void Building::ShowConstructionProgressBar(const UpspeedableProcess& process) {
    // Takes down an earlier bar first, so replacing the handle cannot leave one on the overlay
    // layer that nothing here could remove.
    RemoveConstructionProgressBar();
    _constructionProgressOverlay = CreateProgressOverlay(process);
}

void Building::RemoveConstructionProgressBar() {
    if (ProgressOverlay* bar = _constructionProgressOverlay.Get()) bar->Remove();
    _constructionProgressOverlay = nullptr;
}

// A new building only sets the flag and carries on constructing. The flag is not saved, and need
// not be: a stored building finishes within this call, and a new one has the default value true
// after loading.
void Building::BuildFromWarehouse(bool newBuilding, std::int32_t /*level*/) {
    _giveXpOnConstruction = newBuilding;
    if (newBuilding) return;
    // The routine is stopped before anything else, or it could later wake up and put the opened
    // building back behind its banner. The completion and finish hooks are still called, so
    // cranes, site and bar are cleared and the finished event is raised, while the false flag
    // suppresses XP, sound and count.
    StopConstructionRoutine();
    ForgetSpeedupRequestFor(_constructionUpspeedableProcess.get());
    _constructionUpspeedableProcess.reset();
    OnConstructionCompleted();
    SetNormalState();
    OnConstructionFinished();
    Serialize();
    RequestSaveUpload();
}

void Building::FireConstructionFinishedEvent(double gameTime) {
    // The save is uploaded once the building is written (FinishConstruction, BuildFromWarehouse).
    ConstructionFinishedEvent.Invoke(gameTime);
}

void Building::FireDestroyedEvent(double gameTime) {
    // The save is uploaded once the building has left the grid (DemolishBehaviour, DemolishImmediately).
    DestroyedEvent.Invoke(gameTime);
}

// ---- Demolition

bool Building::CanDemolish() const {
    return DemolishBuilding(QueryTarget(), GameServices()).Query().Allowed();
}

bool Building::CanMoveToWarehouse() const {
    const kor::BuildingProperties* properties = BuildingProperties();
    return properties != nullptr && properties->Movable();
}

void Building::StartDemolishing() {
    // Written into the state, announced to FollowChange (which starts the timer's routine) and saved.
    const CommandAnswer answer = DemolishBuilding(CommandTarget(), GameServices()).Execute();
    if (!answer.Allowed())
        engine::Log::Error("This building cannot be demolished right now: (" +
                           (Properties() != nullptr ? Properties()->BaseKey() : std::string()) + ")!");
}

bool Building::DemolishImmediately(bool moveToWarehouse) {
    // A move to the warehouse skips the query, which matters for OnRecordRemoved: there the
    // command has already taken the record away, and the tile must follow whatever its state.
    if (!moveToWarehouse && !CanDemolish()) {
        engine::Log::Error("This building cannot be demolished right now: (" +
                           (Properties() != nullptr ? Properties()->BaseKey() : std::string()) + ")!");
        return false;
    }
    OnDemolishStarted();
    OnDemolishCompleted();
    // Off the grid and out of the save first: an upload of the save then finds it gone.
    const std::function<void()> upload = Context().saveUpload;
    DestroyTile();
    // The function was copied out of the context before DestroyTile, so this call reads nothing
    // from a tile that has just been destroyed.
    if (upload) upload();
    return true;
}

void Building::OnRecordRemoved() { DemolishImmediately(true); }

void Building::CancelDemolishment() {
    // The routine takes the cancelled branch on its next step (FollowChange cancels the process).
    CancelDemolition(CommandTarget(), GameServices()).Execute();
}

engine::Routine Building::DemolishBehaviour() {
    // Runs each time the routine starts, including when a loaded demolition resumes, so an
    // override must tolerate being called again for a demolition that was already under way.
    OnDemolishStarted();
    // A commanded demolition arrives with its process read from storage. One is created only when
    // the save held none, and it is written at once so that the next load continues the same
    // timer.
    if (_demolishUpspeedableProcess == nullptr) {
        const kor::BuildingProperties* properties = BuildingProperties();
        _demolishUpspeedableProcess =
            NewProcess(properties != nullptr ? properties->DemolishDurationSeconds() : 0.0,
                       CurrenciesSpentReason::SpeedupDemolish);
        Serialize();
    }
    UpspeedableProcess* process = _demolishUpspeedableProcess.get();
    // Both branches yield, so the tile is never destroyed in the step that started the routine,
    // which may still be inside Initialize or FollowChange. An ended or absent process costs one
    // frame.
    if (process == nullptr || process->TimeLeft() <= 0) {
        co_yield engine::NextFrame();
    } else {
        co_yield engine::WaitUntil(*process);
    }
    // Asks the member again, since the local pointer was taken before the wait and the process may
    // have been replaced meanwhile. The answer has to be kept now because the process is freed a
    // few lines below, before the branch that needs it.
    const bool cancelled = _demolishUpspeedableProcess != nullptr && _demolishUpspeedableProcess->Cancelled();
    // Cleared before the tile is destroyed, so that StopDemolishRoutine, which OnDestroy calls,
    // finds no routine to stop while this one is still finishing.
    _demolishBehaviourRoutine = {};
    if (GridTileIconManager* icons = IconManager()) icons->RemoveIcon(GridTileIconType::Demolish);
    ForgetSpeedupRequestFor(_demolishUpspeedableProcess.get());
    _demolishUpspeedableProcess.reset();
    if (cancelled) {
        OnDemolishCancelled();
    } else {
        Analytics::BuildingDemolished(Properties() != nullptr ? Properties()->BaseKey() : std::string());
        OnDemolishCompleted();
        // Off the grid and out of the save first: an upload of the save then finds it gone.
        const std::function<void()> upload = Context().saveUpload;
        DestroyTile();
        if (upload) upload();
    }
}

void Building::StopDemolishRoutine() {
    if (GameRoutineRunner() != nullptr && GameRoutineRunner()->IsRunning(_demolishBehaviourRoutine))
        GameRoutineRunner()->StopCoroutine(_demolishBehaviourRoutine);
    _demolishBehaviourRoutine = {};
}

void Building::OnDemolishCompleted() { FireDestroyedEvent(GameTimeNow()); }

// The state stays Demolishing from the cancel command until this point, one routine step later. By
// now the process is freed, so the save written here also drops its key.
void Building::OnDemolishCancelled() {
    SetNormalState();
    Serialize();
}

// ---- Taps

void Building::OnBuildingPressed() {
    switch (_state) {
        case BuildingState::Constructing:
            // Without a process there is nothing to speed up and the tap does nothing. The
            // construction offer passes an empty cancel action, whereas the demolition offer below
            // passes CancelDemolishment.
            if (_constructionUpspeedableProcess != nullptr)
                RequestSpeedupPopup(*_constructionUpspeedableProcess, ConstructionProcessKey, "constructing_verb", "wait", {},
                                    BuildingPresentation::UISprite(UISpriteType::WaitIcon),
                                    BuildingPresentation::UISprite(UISpriteType::Crane),
                                    "building_construction");
            break;
        case BuildingState::WaitingForConstructionFinish: FinishConstruction(); break;
        case BuildingState::Demolishing:
            if (_demolishUpspeedableProcess != nullptr)
                RequestSpeedupPopup(*_demolishUpspeedableProcess, DemolishProcessKey, "demolishing", "stop",
                                    Callback<void()>::Bind(this, &Building::CancelDemolishment),
                                    BuildingPresentation::UISprite(UISpriteType::DemolishCancelIcon),
                                    BuildingPresentation::UISprite(UISpriteType::DemolishIcon),
                                    "building_demolish");
            break;
        case BuildingState::Preview:
        case BuildingState::Normal: break;
    }
}

void Building::RequestSpeedupPopup(UpspeedableProcess& process, std::string_view processKey,
                                   std::string_view subtitleKey, std::string_view cancelKey,
                                   Callback<void()> cancelAction, const engine::Sprite* cancelIcon,
                                   const engine::Sprite* smallIcon, std::string analyticsName) {
    PopupManager* popups = Context().popupManager;
    const kor::BuildingProperties* properties = BuildingProperties();
    if (popups == nullptr || properties == nullptr) return;
    auto request = std::make_shared<SpeedupPopupRequest>(
        process, properties->LocalizedName(), Localization::Key(std::string(subtitleKey)),
        Localization::Key(std::string(cancelKey)), std::move(cancelAction), cancelIcon, *properties, smallIcon,
        std::move(analyticsName));
    // The speed-up writes the finished process into the building's state at once.
    request->SetProcessStorage(Storage(), std::string(processKey));
    // The building keeps a share of the request because the request refers to the process
    // directly. This is how ForgetSpeedupRequestFor and OnDestroy can detach it when the process
    // ends while the popup may still be open.
    _lastSpeedupRequest = request;
    popups->RequestPopup(request);
}

// ---- Commands

BuildingTarget Building::CommandTarget() {
    // The follower captures this building by plain pointer, so a target must not be kept beyond
    // the building's life. The calls here build one for a single command and drop it.
    return BuildingTarget(BuildingProperties(), UniqueIdentifier(), Storage(),
                          [this](const TileChange& change) { FollowChange(change); });
}

BuildingTarget Building::QueryTarget() const { return BuildingTarget(BuildingProperties(), UniqueIdentifier(), Storage()); }

CommandServices Building::GameServices() const {
    const GridTileContext& context = Context();
    return CommandServices{.gameState = context.gameState,
                           .gameStats = context.gameStats,
                           .cranes = context.craneManager,
                           .timing = context.timing,
                           .multipliers = context.multipliers,
                           .requestSave = context.saveUpload};
}

void Building::FollowChange(const TileChange& change) {
    switch (change.kind) {
        case TileChange::Kind::DemolitionStarted:
            // The state and the timer are in the saved state; the routine gives back what the
            // building gave its island and removes it when the timer ends.
            _state = BuildingState::Demolishing;
            // The process has to be read before anything serialises, because Serialize removes the
            // key of a process the building does not hold and the timer the command wrote would be
            // lost. Setting the state first serves the same end: SetDemolishingState then sees no
            // change and writes nothing itself.
            _demolishUpspeedableProcess = ReadProcess(DemolishProcessKey);
            SetDemolishingState();
            Serialize();
            break;
        case TileChange::Kind::DemolitionCancelled:
            // Only marks the process. The waiting routine sees the mark, takes down the demolish
            // icon and returns the building to normal, so there is one place where a demolition
            // ends.
            if (_demolishUpspeedableProcess != nullptr) _demolishUpspeedableProcess->Cancel();
            break;
        default: break;
    }
}

void Building::ShowEarnedPlings(const TileChange& change) {
    for (const TileChange::Earning& earning : change.earned) {
        // Experience is heard (the opening's and the activation's); key rewards and profit plings
        // come silently, their own sounds play beside them.
        const bool experience = earning.reason == CurrenciesEarnedReason::BuildingConstruction;
        ShowCurrencyPlings(earning.currencies, experience ? std::optional<Clip>(Clip::CollectXP) : std::nullopt);
    }
}

void Building::OfferMissing(const CommandAnswer& refusal, std::int32_t maxGoldPrice,
                            std::function<void(const Currencies& offer)> chosen) {
    // The game state the commands pay into (a kind of building may know it without the tile context).
    const engine::Handle<Building> self(this);
    OfferMissingCurrencies(
        GameServices().gameState, refusal, maxGoldPrice,
        [self, chosen = std::move(chosen)](const Currencies& offer) {
            // The lambda holds a handle to the building instead of a plain pointer, because the
            // player may answer after the building is gone; the choice is then dropped.
            if (self) chosen(offer);
        },
        nullptr);
}

void Building::OnPointerDown() {
    // A press while one is already being timed does not restart the delay; the first press keeps
    // counting towards its 0.35 seconds.
    if (_longPress.IsRunning()) return;
    _longPress = StartCoroutine(LongPressRoutine());
}

engine::Routine Building::LongPressRoutine() {
    co_yield engine::WaitForSeconds(LongPressDelay);
    // Cleared before the hook, so that a cancel made from inside it does not stop the routine that
    // is calling it.
    _longPress = {};
    OnBuildingLongPressed();
}

void Building::CancelLongPress() {
    if (_longPress.IsRunning()) StopCoroutine(_longPress);
    _longPress = {};
}

void Building::OnPointerClick(engine::PointerEventData& eventData) {
    // Only a tile standing on the grid reacts, so a click that places or moves a building does not
    // also open it or bring up an offer.
    if (!eventData.Dragging && Status() == GridTileStatus::Created) OnBuildingPressed();
}

void Building::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    if (Status() == GridTileStatus::Created) OnPointerDown();
}

void Building::OnPointerUp(engine::PointerEventData& /*eventData*/) { CancelLongPress(); }

// ---- Hiding

void Building::OnHiddenChanged(bool hidden) {
    ConstructionYard* yard = _constructionYard.Get();
    if (yard == nullptr) {
        GridTile::OnHiddenChanged(hidden);
        return;
    }
    // Inside the site the building's own picture stays hidden: the site draws its shell.
    GridTile::OnHiddenChanged(true);
    // The real value goes to the site alone. With a site up and hidden false, the base class is
    // told true and the site false, so the site shows and the building's picture does not.
    yard->OnHiddenChanged(hidden);
}

// ---- Saved state

StorageDictionary Building::Serialize() {
    StorageDictionary storage = GridTile::Serialize();
    storage.Set(StateKey, static_cast<std::int32_t>(_state));
    // The result of the last road check, not the derived answer: a building that needs no road would
    // otherwise read back as one whose road was found.
    storage.Set(HasRoadKey, _hasRoad);
    storage.Set(BoostedPercentageKey, _totalBoostedPercentage);
    // A process that has ended must lose its key, not merely stop being updated, or a stale timer
    // would remain in the dictionary. This also means that calling Serialize before a stored
    // process has been read erases it.
    if (_constructionUpspeedableProcess != nullptr)
        storage.Set(ConstructionProcessKey, _constructionUpspeedableProcess->Serialize());
    else
        storage.Remove(ConstructionProcessKey);
    if (_demolishUpspeedableProcess != nullptr)
        storage.Set(DemolishProcessKey, _demolishUpspeedableProcess->Serialize());
    else
        storage.Remove(DemolishProcessKey);
    return storage;
}

void Building::Deserialize(StorageDictionary storage) {
    // The base class comes first, as it takes over the dictionary that Storage returns on the next
    // line.
    GridTile::Deserialize(std::move(storage));
    const StorageDictionary& stored = Storage();
    if (stored.Contains(StateKey)) {
        const auto value = stored.Get<std::int32_t>(StateKey, static_cast<std::int32_t>(_state));
        // A value outside the known states (a damaged or foreign save) leaves the state as it is.
        if (value >= static_cast<std::int32_t>(BuildingState::Preview) &&
            value <= static_cast<std::int32_t>(BuildingState::Demolishing))
            _state = static_cast<BuildingState>(value);
        else
            engine::Log::Warning("Stored building state " + std::to_string(value) + " is unknown and is not read");
    }
    // The stored flag is what the last road check found (older saves wrote the derived answer, which
    // the next road check puts right); the current value is the default.
    _hasRoad = stored.Get<bool>(HasRoadKey, _hasRoad);
    _totalBoostedPercentage = stored.Get<std::int32_t>(BoostedPercentageKey, _totalBoostedPercentage);
    _constructionUpspeedableProcess.reset();
    _demolishUpspeedableProcess.reset();
    // The state read above decides which process is restored, so a leftover entry of the other
    // kind is ignored. A construction without a stored process gets an ended one and goes on to
    // its banner, instead of starting its full duration again.
    if (_state == BuildingState::Constructing) _constructionUpspeedableProcess = ReadProcess(ConstructionProcessKey);
    // Unlike a construction, a demolition without a stored process is left without one, and
    // DemolishBehaviour then starts a new timer with the configured duration. Reading the missing
    // entry as an ended process would remove the building right after loading.
    if (_state == BuildingState::Demolishing && stored.Contains(DemolishProcessKey))
        _demolishUpspeedableProcess = ReadProcess(DemolishProcessKey);
}

}  // namespace kor
