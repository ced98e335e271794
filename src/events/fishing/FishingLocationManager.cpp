/*
 * Keeps the number of visible spots in step with the fishing event. Initialize makes the spots and
 * subscribes; later changes of activity or count go through UpdateVisibleLocations, which moves
 * spots between the inactive and active lists, while a quest's start or achievement only switches
 * icons. A spot hidden because fewer are wanted leaves both lists and remains only in the full
 * one. Clicks from the island's input are matched against the active list.
 */
#include "events/fishing/FishingLocationManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"
#include "engine/platform/Random.h"
#include "events/fishing/FishingEvent.h"

namespace kor {

void FishingLocationManager::Initialize(const std::vector<engine::Vector3>& positions, const engine::Sprite* spotSprite,
                                        FishingEvent& fishingEvent, PopupManager& popupManager,
                                        OverlayManager* overlayManager, IslandInput* islandInput) {
    // Handlers from an earlier call come off first, or each event would reach them twice.
    Unsubscribe();
    _fishingEvent = &fishingEvent;
    _eventAlive = fishingEvent.Lifetime();
    for (const engine::Vector3& position : positions) {
        FishingLocation& location = FishingLocation::Create(GetGameObject(), spotSprite);
        location.Initialize(fishingEvent, popupManager, overlayManager, position);
        _allLocations.push_back(&location);
        _inactiveLocations.push_back(&location);
    }
    fishingEvent.IsActiveChangedEvent += _isActiveHandler;
    fishingEvent.ActiveLocationsChangedEvent += _countHandler;
    fishingEvent.QuestStartedEvent += _startedHandler;
    fishingEvent.QuestAchievedEvent += _achievedHandler;
    _islandInput = islandInput;
    if (islandInput != nullptr) islandInput->PointerClickEvent += _clickHandler;
    // The subscriptions report only later changes, so an event already running is caught up with
    // here.
    UpdateVisibleLocations();
}

void FishingLocationManager::UpdateVisibleLocations() {
    if (_fishingEvent == nullptr) return;
    const SpecialQuest* quest = _fishingEvent->FishingQuest();
    // Spots hidden for want of a quest in progress return to the inactive list and can be picked
    // again, unlike those trimmed further down.
    if (!_fishingEvent->IsActive() || quest == nullptr || quest->Quest().State() != QuestState::InProgress) {
        for (FishingLocation* location : _activeLocations) {
            location->SetActive(false);
            _inactiveLocations.push_back(location);
        }
        _activeLocations.clear();
        return;
    }
    // Wanted minus shown: with 4 wanted, 1 shown gives 3 to add and 6 shown gives -2, so two are
    // hidden.
    std::int32_t difference = _fishingEvent->ActiveLocations() - static_cast<std::int32_t>(_activeLocations.size());
    const bool questRuns = quest->IsActive();
    // Ends early when no inactive spot is left, so fewer than wanted may show.
    for (; difference > 0 && !_inactiveLocations.empty(); --difference) {
        // The upper bound is taken as excluded: with 3 spots left, the index has to be 0, 1 or 2.
        const int at = engine::Random::Range(0, static_cast<int>(_inactiveLocations.size()));
        FishingLocation* location = _inactiveLocations[static_cast<std::size_t>(at)];
        location->SetActive(true);
        location->SetIcon(questRuns);
        _inactiveLocations.erase(_inactiveLocations.begin() + at);
        _activeLocations.push_back(location);
    }
    // Shown spots A (played), B and C with two wanted become B, C, A, and A is taken from the
    // back. The stable sort keeps the order among unplayed spots, so the latest shown of them goes
    // next.
    if (difference < 0) {
        // Played spots last, so they are the ones hidden; hidden this way a spot is used up.
        std::stable_sort(_activeLocations.begin(), _activeLocations.end(),
                         [](const FishingLocation* a, const FishingLocation* b) { return !a->HasPlayed() && b->HasPlayed(); });
        for (; difference < 0 && !_activeLocations.empty(); ++difference) {
            FishingLocation* location = _activeLocations.back();
            _activeLocations.pop_back();
            location->SetActive(false);
        }
    }
}

void FishingLocationManager::OnIsActiveChanged(bool /*isActive*/) { UpdateVisibleLocations(); }

void FishingLocationManager::OnActiveLocationsChanged(std::int32_t /*count*/) { UpdateVisibleLocations(); }

void FishingLocationManager::OnQuestStarted() {
    for (FishingLocation* location : _activeLocations) location->SetIcon(true);
}

// Only the icons go; the spots stay visible until an update hides them.
void FishingLocationManager::OnQuestAchieved() {
    for (FishingLocation* location : _activeLocations) location->SetIcon(false);
}

void FishingLocationManager::OnIslandClicked(engine::PointerEventData& eventData) {
    // The tap went down and came up on the same spot's water (a drag is no tap: the input hears none).
    const engine::GameObject* pressed = eventData.PointerPressRaycast.GetGameObject();
    if (pressed == nullptr || pressed != eventData.PointerCurrentRaycast.GetGameObject()) return;
    for (FishingLocation* location : _activeLocations) {
        if (&location->GetGameObject() == pressed && location->IsShown()) {
            location->OnClicked();
            return;
        }
    }
}

void FishingLocationManager::FocusOnRandomLocation(FishingLocation::ZoomedCallback callback) {
    // The callback is dropped without a call here, so a caller who must know checks
    // ActiveLocations first.
    if (_activeLocations.empty()) return;
    const int at = engine::Random::Range(0, static_cast<int>(_activeLocations.size()));
    _activeLocations[static_cast<std::size_t>(at)]->ZoomTo(
        [callback = std::move(callback)](FishingLocation& location) {
            if (callback) callback(location);
        });
}

void FishingLocationManager::Unsubscribe() {
    // Done before the event's checks, whose early return would otherwise leave the click handler
    // on an input that outlives the event.
    if (IslandInput* input = _islandInput.Get()) input->PointerClickEvent -= _clickHandler;
    _islandInput = nullptr;
    // An expired event can no longer be touched, so only the pointer is cleared.
    if (_fishingEvent == nullptr || _eventAlive.expired()) {
        _fishingEvent = nullptr;
        return;
    }
    _fishingEvent->IsActiveChangedEvent -= _isActiveHandler;
    _fishingEvent->ActiveLocationsChangedEvent -= _countHandler;
    _fishingEvent->QuestStartedEvent -= _startedHandler;
    _fishingEvent->QuestAchievedEvent -= _achievedHandler;
    _fishingEvent = nullptr;
}

void FishingLocationManager::OnDestroy() { Unsubscribe(); }

}  // namespace kor
