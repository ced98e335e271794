// Turns the islands manager's open island into scene objects: when the open island changes it covers
// the screen, shows the busy spinner, destroys the island that is shown, builds the new island from
// its template in the islands' collection (IslandsAssetCollection: its layout and its bootstrapper)
// and its save (IslandBootstrapper, in its fixed order, a frame's budget of its work at a
// time, so a large island opens over several frames instead of in one long one), lets three frames
// end, drops the spinner and lifts the cover. Each own island opened is reported to the analytics. An island change
// asked for while a transition runs waits until it has ended, so the island shown always follows the
// manager's current island in the end.
//
// Visits: when the manager starts a visit the own island goes behind the cover; an island opened
// during the visit is first copied from the visiting data's cache into the read-only storage
// (IIslandVisitingData::LoadVisitingIslandData) and built from the island's read-only template
// (ReadOnlyIslandBootstrapper) and the game root's "Island03ReadOnly"; without data for it nothing is
// shown. When the visit stops the
// visited island goes.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/setup/IslandBootstrapper.h"
#include "economy/properties/IslandId.h"
#include "islands/setup/IslandSetup.h"

namespace kor {

class ICinematicEffect;
class IslandsManager;
class IsometricIsland;

class IslandsManagerView : public engine::Component {
public:
    // The share of a frame an island's opening fills with its work (the frame's own drawing and
    // routines come on top).
    static constexpr double OpeningFrameBudgetSeconds = 1.0 / 60.0;

    IslandsManagerView();
    ~IslandsManagerView() override;

    // Follows the manager (not owned; it outlives the view) and opens its current island at once,
    // without the cover's animation. gameRoot holds each island's dictionary under its name; the
    // cinematic may be null (no cover).
    void Initialize(IslandsManager& islandsManager, ICinematicEffect* cinematicEffect, StorageDictionary gameRoot,
                    IslandBootstrapper::Services services);
    // Starts the island routine; false (with the error) while a transition runs.
    bool LoadIsland(IslandId islandId, bool isVisiting, bool animateIn);

    bool IsLoading() const { return _isLoading; }
    kor::IslandsManager* IslandsManager() const { return _islandsManager; }
    // The island shown, or none.
    IslandBootstrapper* CurrentIsland() const { return _currentIsland.Get(); }
    IslandId ShownIsland() const { return _shownIsland; }

    Event<void(IslandId islandId)> IslandLoadingStartedEvent;
    // With the new island after each build, with none after each removal.
    Event<void(kor::IsometricIsland* island)> IslandChangedEvent;

protected:
    void OnDestroy() override;

private:
    void IslandChangedEventHandler(IslandId islandId, bool isVisiting);
    void VisitingStartedEventHandler();
    void VisitingStoppedEventHandler();
    engine::Routine IslandRoutine(IslandId islandId, bool animateIn);
    engine::Routine VisitedIslandRoutine(IslandId islandId);
    engine::Routine StartVisitRoutine();
    engine::Routine StopVisitRoutine();
    engine::Routine UnloadRoutine();
    engine::Routine DestroyRoutine();
    engine::Routine WaitForCinematic();
    // Builds the island over frames from its template and shows it; nothing (logged) without a
    // template or a layout.
    engine::Routine Instantiate(IslandId islandId, bool visiting);
    // After a transition: follows a change that came while it ran.
    void FollowPendingChange();

    kor::IslandsManager* _islandsManager = nullptr;  // not owned
    ICinematicEffect* _cinematicEffect = nullptr;     // not owned
    StorageDictionary _gameRoot;
    IslandBootstrapper::Services _services;
    engine::Handle<IslandBootstrapper> _currentIsland;
    IslandId _shownIsland = IslandId::None;
    bool _isLoading = false;
    bool _changePending = false;
};

}  // namespace kor
