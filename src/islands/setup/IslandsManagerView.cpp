/*
 * Carries out island transitions as coroutines started from the manager's events. A routine covers
 * the screen where a cinematic exists, runs the shared DestroyRoutine or Instantiate steps, then
 * uncovers. While _isLoading is set, an island change is not started but remembered in
 * _changePending. When the routine ends, FollowPendingChange compares _shownIsland with the
 * manager's current island and starts the next transition if they differ. Initialize has to come
 * first, since it supplies the manager, storage and services the routines read.
 */
#include "islands/setup/IslandsManagerView.h"

#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "islands/IsometricIsland.h"
#include "islands/setup/ICinematicEffect.h"
#include "economy/properties/IslandExtensions.h"
#include "islands/setup/IslandsAssetCollection.h"
#include "islands/setup/IslandsManager.h"
#include "presentation/popups/SpinnerManager.h"
#include "analytics/Analytics.h"

namespace kor {

// Needs no per-frame call: work is started by events and carried across frames by the coroutines.
IslandsManagerView::IslandsManagerView() { SetReceivesFrameCalls(false); }

IslandsManagerView::~IslandsManagerView() = default;

// The fields are filled before the first load because the routines read them. The handlers are
// bound before it too, so a change raised while the first island is still building is remembered
// and followed afterwards. With no valid current island, IslandRoutine ends without covering
// anything.
void IslandsManagerView::Initialize(kor::IslandsManager& islandsManager, ICinematicEffect* cinematicEffect,
                                    StorageDictionary gameRoot, IslandBootstrapper::Services services) {
    _islandsManager = &islandsManager;
    _cinematicEffect = cinematicEffect;
    _gameRoot = std::move(gameRoot);
    _services = std::move(services);
    islandsManager.IslandChangedEvent +=
        Callback<void(IslandId, bool)>::Bind(this, &IslandsManagerView::IslandChangedEventHandler);
    islandsManager.VisitingStartedEvent +=
        Callback<void()>::Bind(this, &IslandsManagerView::VisitingStartedEventHandler);
    islandsManager.VisitingStoppedEvent +=
        Callback<void()>::Bind(this, &IslandsManagerView::VisitingStoppedEventHandler);
    LoadIsland(islandsManager.CurrentIsland(), islandsManager.IsVisiting(), false);
}

// Removal binds the same object and method again, so it relies on such callbacks comparing equal.
// The null check covers a view that was never initialized. The spinner request is popped here
// because a view destroyed between a routine's push and pop would leave it standing.
void IslandsManagerView::OnDestroy() {
    if (_islandsManager != nullptr) {
        _islandsManager->IslandChangedEvent -=
            Callback<void(IslandId, bool)>::Bind(this, &IslandsManagerView::IslandChangedEventHandler);
        _islandsManager->VisitingStartedEvent -=
            Callback<void()>::Bind(this, &IslandsManagerView::VisitingStartedEventHandler);
        _islandsManager->VisitingStoppedEvent -=
            Callback<void()>::Bind(this, &IslandsManagerView::VisitingStoppedEventHandler);
        _islandsManager = nullptr;
    }
    SpinnerManager::PopSpinnerRequest(this);
}

// True means that a routine was started, not that an island will appear: a visit without data or
// an island without a template still returns true. The routines set _isLoading themselves.
// animateIn has no effect on a visit, which fades whenever there is a cinematic.
bool IslandsManagerView::LoadIsland(IslandId islandId, bool isVisiting, bool animateIn) {
    if (_isLoading) {
        engine::Log::Error(std::string("Trying to open an island while loading. IsVisiting: ") +
                           (isVisiting ? "True" : "False"));
        return false;
    }
    if (isVisiting) {
        StartCoroutine(VisitedIslandRoutine(islandId));
    } else {
        StartCoroutine(IslandRoutine(islandId, animateIn));
        // No island (a game before the world map opened one) is no opening.
        if (IslandExtensions::IsValid(islandId)) Analytics::IslandOpened(ToString(islandId));
    }
    IslandLoadingStartedEvent.Invoke(islandId);
    return true;
}

// None means the open island was closed, so the view unloads without building a successor. The
// arguments of a postponed change are dropped, as FollowPendingChange reads the manager's state
// afresh.
void IslandsManagerView::IslandChangedEventHandler(IslandId islandId, bool isVisiting) {
    if (_isLoading) {
        // The manager has moved on already: the view follows once the transition is over.
        engine::Log::Warning(std::string("An island change came while loading; it follows the transition. IsVisiting: ") +
                             (isVisiting ? "True" : "False"));
        _changePending = true;
        return;
    }
    if (islandId == IslandId::None) {
        StartCoroutine(UnloadRoutine());
    } else {
        LoadIsland(islandId, isVisiting, true);
    }
}

void IslandsManagerView::VisitingStartedEventHandler() { StartCoroutine(StartVisitRoutine()); }

void IslandsManagerView::VisitingStoppedEventHandler() { StartCoroutine(StopVisitRoutine()); }

// However many changes came during a transition, one follow-up to the latest state is enough.
// Example: Island02 is being built when the manager moves to Island03 and then Island04;
// afterwards Island02 is shown, Island04 is wanted, and Island03 is skipped. If the manager has
// returned to Island02, nothing happens. Callers clear _isLoading first, otherwise the handler
// would just mark the change pending again.
void IslandsManagerView::FollowPendingChange() {
    if (!_changePending || _islandsManager == nullptr) return;
    _changePending = false;
    const IslandId wanted = _islandsManager->CurrentIsland();
    if (wanted == _shownIsland) return;
    IslandChangedEventHandler(wanted, _islandsManager->IsVisiting());
}

// Ends without waiting when there is no cinematic; otherwise it checks once per frame.
engine::Routine IslandsManagerView::WaitForCinematic() {
    while (_cinematicEffect != nullptr && _cinematicEffect->IsAnimating()) co_yield engine::NextFrame();
}

engine::Routine IslandsManagerView::IslandRoutine(IslandId islandId, bool animateIn) {
    if (!IslandExtensions::IsValid(islandId)) co_return;
    _isLoading = true;
    if (_cinematicEffect != nullptr) {
        if (animateIn) {
            _cinematicEffect->ShowAnimated(true);
            co_yield WaitForCinematic();
        } else {
            _cinematicEffect->ShowInstant();
        }
    }
    SpinnerManager::PushSpinnerRequest(this);
    // The old island is removed behind the cover and before the new build, so two islands are not
    // shown together.
    if (_currentIsland) co_yield DestroyRoutine();
    co_yield Instantiate(islandId, false);
    for (int i = 0; i < 3; ++i) co_yield engine::WaitForEndOfFrame();
    SpinnerManager::PopSpinnerRequest(this);
    // Cleared before the cover lifts, unlike in the visit start, visit stop and unload routines: a
    // change arriving during the fade-out starts directly instead of being marked pending.
    _isLoading = false;
    if (_cinematicEffect != nullptr) {
        if (animateIn) {
            _cinematicEffect->HideAnimated(true);
            co_yield WaitForCinematic();
        } else {
            // The game scene's first island is built under the loading screen: the scene opens on
            // it at once, without a second fade.
            _cinematicEffect->HideInstant();
        }
    }
    FollowPendingChange();
}

engine::Routine IslandsManagerView::VisitedIslandRoutine(IslandId islandId) {
    IIslandVisitingData* visiting = _islandsManager != nullptr ? _islandsManager->IslandVisitingData() : nullptr;
    const std::optional<std::string> userId =
        _islandsManager != nullptr ? _islandsManager->VisitingUserId() : std::nullopt;
    // Checked before the cover is shown, so a failed load leaves the screen as it is. The data
    // must be in storage before Instantiate builds from it.
    if (visiting == nullptr || !userId || !visiting->LoadVisitingIslandData(islandId, *userId)) {
        engine::Log::Error("Visiting Island data not loaded!");
        co_return;
    }
    _isLoading = true;
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->ShowAnimated(true);
        co_yield WaitForCinematic();
    }
    SpinnerManager::PushSpinnerRequest(this);
    // A visited island opens only while none is shown (the visit's start took the own island away).
    co_yield Instantiate(islandId, true);
    for (int i = 0; i < 3; ++i) co_yield engine::WaitForEndOfFrame();
    SpinnerManager::PopSpinnerRequest(this);
    _isLoading = false;
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->HideAnimated(true);
        co_yield WaitForCinematic();
    }
    FollowPendingChange();
}

engine::Routine IslandsManagerView::StartVisitRoutine() {
    _isLoading = true;
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->ShowAnimated(false);
        co_yield WaitForCinematic();
    }
    // DestroyRoutine resets _shownIsland to None. A pending change to the island number just shown
    // at home therefore still counts as different, and its visited copy gets opened.
    if (_currentIsland) co_yield DestroyRoutine();
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->HideAnimated(false);
        co_yield WaitForCinematic();
    }
    _isLoading = false;
    FollowPendingChange();
}

engine::Routine IslandsManagerView::StopVisitRoutine() {
    _isLoading = true;
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->ShowAnimated(true);
        co_yield WaitForCinematic();
    }
    // Ends at once if the visit never opened an island; the cover still closes and lifts.
    co_yield DestroyRoutine();
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->HideAnimated(true);
        co_yield WaitForCinematic();
    }
    _isLoading = false;
    FollowPendingChange();
}

engine::Routine IslandsManagerView::UnloadRoutine() {
    _isLoading = true;
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->ShowAnimated(false);
        co_yield WaitForCinematic();
    }
    co_yield DestroyRoutine();
    if (_cinematicEffect != nullptr) {
        _cinematicEffect->HideAnimated(false);
        co_yield WaitForCinematic();
    }
    _isLoading = false;
    FollowPendingChange();
}

// The handle and _shownIsland are cleared before the event, so listeners asking the view find no
// island. With nothing shown, no event is raised.
engine::Routine IslandsManagerView::DestroyRoutine() {
    IslandBootstrapper* island = _currentIsland.Get();
    if (island == nullptr) co_return;
    engine::Object::Destroy(island->GetGameObject());
    _currentIsland = nullptr;
    _shownIsland = IslandId::None;
    IslandChangedEvent.Invoke(nullptr);
    // The objects go at the end of the frame.
    co_yield engine::NextFrame();
}

// Each early exit leaves _currentIsland and _shownIsland untouched and raises no event; the
// calling routine carries on and lifts the cover.
engine::Routine IslandsManagerView::Instantiate(IslandId islandId, bool visiting) {
    const IslandPrefabs* prefabs =
        IslandsAssetCollection::IsAvailable() ? IslandsAssetCollection::Instance()->GetAsset(islandId) : nullptr;
    if (prefabs == nullptr) {
        engine::Log::Error("No island template for " + ToString(islandId));
        co_return;
    }
    const IslandTemplate& prefab = visiting ? prefabs->ReadOnlyPrefab : prefabs->NormalPrefab;
    std::optional<IslandSetup> layout = prefab.Layout();
    if (!layout) {
        engine::Log::Error("No layout for " + ToString(islandId));
        co_return;
    }
    IslandBootstrapper* bootstrapper = &prefab.Begin(
        GetTransform(), *layout, _gameRoot, _services,
        visiting && _islandsManager != nullptr ? _islandsManager->VisitingUserId().value_or("") : "");
    // Built over as many frames as it takes, behind the cover; the island is shown (and announced)
    // once it is whole.
    const engine::Handle<IslandBootstrapper> building = bootstrapper;
    // 1/60 of a second is about 16.7 ms of building per frame.
    const engine::FrameBudget budget(OpeningFrameBudgetSeconds);
    while (true) {
        // Fetched again on each pass, because the island may have been destroyed while the routine
        // was waiting for the next frame.
        IslandBootstrapper* island = building.Get();
        if (island == nullptr) co_return;
        if (island->Continue(&budget)) break;
        co_yield engine::NextFrame();
    }
    // Runs after the build is whole but before the island is announced, so listeners of
    // IslandChangedEvent see the result of this callback.
    if (visiting && _services.readOnlyIslandBuilt && building->Grid() != nullptr && _islandsManager != nullptr)
        _services.readOnlyIslandBuilt(*building->Grid(), islandId, _islandsManager->VisitingUserId().value_or(""),
                                      building->GetGameObject());
    _currentIsland = building;
    _shownIsland = islandId;
    IslandChangedEvent.Invoke(building->IsometricIsland());
}

}  // namespace kor
