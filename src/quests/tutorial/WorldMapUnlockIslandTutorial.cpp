/*
 * Runs the unlock of one island as a small state machine driven by events. Begin subscribes to the
 * islands, the airship and the map's visibility; their handlers, and the view through
 * OverlayToggled, propose states to SetState, which drops those that CanChangeState refuses. The
 * usual path is ClickIsland, PressUnlockIsland, WaitForUnlock during the flight, then ClickIsland
 * again, until the change to the target island finishes the tutorial. Hiding the map leads to
 * ReturnToWorldMap, except during the flight. Release undoes the subscriptions and resets the
 * state.
 */
#include "quests/tutorial/WorldMapUnlockIslandTutorial.h"

#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/WorldMap.h"
#include "quests/tutorial/TutorialManager.h"

namespace kor {

namespace {
using UnlockedHandler = IslandsManager::IslandUnlockedEventHandler;
using ChangedHandler = IslandsManager::IslandChangedEventHandler;
using AirshipHandler = Callback<void(AirshipState::State, AirshipState::State)>;
using VisibilityHandler = WorldMap::WorldMapVisibilityChanged;
}  // namespace

// The airship's address is taken once from the world map, so the map must outlive this tutorial.
// Without a map it stays null and CanBegin fails.
WorldMapUnlockIslandTutorial::WorldMapUnlockIslandTutorial(StorageDictionary storage, TutorialManager& tutorialManager,
                                                           IslandsManager* islandsManager, PopupManager* popupManager,
                                                           WorldMap* worldMap)
    : Tutorial(std::move(storage), tutorialManager, islandsManager, popupManager, worldMap),
      _airship(worldMap != nullptr ? &worldMap->Airship() : nullptr) {}

// The handlers hold a pointer to this object, so they must be removed before its members are gone.
// The qualified name makes plain that this class's own Release runs, not an override.
WorldMapUnlockIslandTutorial::~WorldMapUnlockIslandTutorial() { WorldMapUnlockIslandTutorial::Release(); }

bool WorldMapUnlockIslandTutorial::CanBegin() const {
    // The null checks stand before the state test, which dereferences the airship. Landed is
    // required, so a flight already under way delays the start.
    if (!Tutorial::CanBegin() || Islands() == nullptr || _airship == nullptr || GetWorldMap() == nullptr ||
        !Manager().IsTutorialFinished(TutorialType::WorldMapStart) ||
        _airship->CurrentState() != AirshipState::State::Landed)
        return false;
    // Led to an island the airship cannot fly to, the player would be held on the map with nothing to
    // do: the tutorial waits until a connection leads there from where the airship stands (the map
    // reveals such an island before the tutorial shows); an unlocked island ends it at once.
    return IsIslandUnlocked() || GetWorldMap()->GetTravelDuration(UnlockIsland) >= 0;
}

bool WorldMapUnlockIslandTutorial::IsIslandUnlocked() const {
    return Islands() != nullptr && Islands()->IsUnlocked(UnlockIsland);
}

void WorldMapUnlockIslandTutorial::Begin() {
    Tutorial::Begin();
    // Hovering at the target means that the island is unlocked but not yet opened, so the visit is
    // still to be made and the tutorial must not finish here.
    const bool hoveringThere = _airship != nullptr && _airship->CurrentState() == AirshipState::State::Hovering &&
                               _airship->CurrentIslandId() == UnlockIsland;
    if (IsIslandUnlocked() && !hoveringThere) {
        Finish();
        return;
    }
    // The flag keeps a repeated Begin from adding the handlers twice, which would run each step
    // twice per event.
    if (!_subscribed && Islands() != nullptr && _airship != nullptr && GetWorldMap() != nullptr) {
        Islands()->IslandUnlockedEvent += UnlockedHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnIslandUnlocked);
        Islands()->IslandChangedEvent += ChangedHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnIslandChanged);
        _airship->StateChangedEvent += AirshipHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnAirshipStateChanged);
        GetWorldMap()->VisibilityChangedEvent +=
            VisibilityHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnWorldMapVisibilityChanged);
        _subscribed = true;
    }
    SetState(TutorialState::ClickIsland);
}

void WorldMapUnlockIslandTutorial::Release() {
    // Straight to None, unreported: the next Begin starts over.
    _state = TutorialState::None;
    // The flag is set only after all three collaborators were found present, which is why they are
    // used here without null checks. Each removal must mirror an addition in Begin.
    if (_subscribed) {
        Islands()->IslandUnlockedEvent -= UnlockedHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnIslandUnlocked);
        Islands()->IslandChangedEvent -= ChangedHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnIslandChanged);
        _airship->StateChangedEvent -= AirshipHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnAirshipStateChanged);
        GetWorldMap()->VisibilityChangedEvent -=
            VisibilityHandler::Bind(this, &WorldMapUnlockIslandTutorial::OnWorldMapVisibilityChanged);
        _subscribed = false;
    }
    Tutorial::Release();
}

// Guards the flight above all. If the player closes and reopens the map while the airship travels,
// the handler proposes ReturnToWorldMap and then WaitForVisit; both are refused while the island
// is locked, so the state stays WaitForUnlock.
bool WorldMapUnlockIslandTutorial::CanChangeState(TutorialState newState) const {
    switch (_state) {
        case TutorialState::None: return true;
        case TutorialState::ClickIsland:
        case TutorialState::PressUnlockIsland:
        case TutorialState::WaitForVisit:
            return newState >= TutorialState::None && newState <= TutorialState::ReturnToWorldMap;
        case TutorialState::WaitForUnlock:
            // The flight is under way: only its arrival (the island unlocked) moves the tutorial on.
            return IsIslandUnlocked() && (newState == TutorialState::None || newState == TutorialState::ClickIsland ||
                                          newState == TutorialState::ReturnToWorldMap);
        // A flight cannot be followed straight from here: showing the map first moves the state to
        // WaitForVisit, and from there WaitForUnlock is allowed.
        case TutorialState::ReturnToWorldMap: return newState != TutorialState::WaitForUnlock;
    }
    return false;
}

// A refused state is dropped without a report. Setting the current state again is not filtered out
// where the rules allow it, so listeners may be told the same step twice.
void WorldMapUnlockIslandTutorial::SetState(TutorialState state) {
    if (!CanChangeState(state)) return;
    _state = state;
    StateChanged(static_cast<std::int32_t>(state));
}

void WorldMapUnlockIslandTutorial::OverlayToggled(bool active) {
    // Once the island is unlocked there is no unlock button to point at, so the overlay no longer
    // moves the steps.
    if (IsIslandUnlocked()) return;
    SetState(active ? TutorialState::PressUnlockIsland : TutorialState::ClickIsland);
}

void WorldMapUnlockIslandTutorial::OnAirshipStateChanged(AirshipState::State /*previousState*/,
                                                         AirshipState::State newState) {
    // Reacts to the departure alone. The duration is shortened before the state is proposed, and
    // so applies even if SetState refuses.
    if (newState != AirshipState::State::Travelling) return;
    _airship->OverrideTravelDuration(OverrideTravelDuration);
    SetState(IsWorldMapVisible() ? TutorialState::WaitForUnlock : TutorialState::ReturnToWorldMap);
}

// Coming from WaitForUnlock, the move passes only if IsUnlocked already answers true for the
// target island, so the unlock must be recorded before the event is raised. The id is not looked
// at.
void WorldMapUnlockIslandTutorial::OnIslandUnlocked(IslandId /*islandId*/) {
    SetState(IsWorldMapVisible() ? TutorialState::ClickIsland : TutorialState::ReturnToWorldMap);
}

void WorldMapUnlockIslandTutorial::OnWorldMapVisibilityChanged(bool visible) {
    SetState(visible ? TutorialState::WaitForVisit : TutorialState::ReturnToWorldMap);
}

void WorldMapUnlockIslandTutorial::OnIslandChanged(IslandId islandId, bool /*isVisiting*/) {
    // Reaching the target island finishes the tutorial from any state, as this does not go through
    // CanChangeState.
    if (islandId == UnlockIsland) Finish();
}

}  // namespace kor
