/*
 * Forwards each call to the fishing event and keeps no state of its own; for the camera trip it
 * finds the island's FishingLocationManager and hands the job over.
 */
#include "events/fishing/FishingEventTutorialSource.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "events/fishing/FishingEvent.h"
#include "events/fishing/FishingLocation.h"
#include "events/fishing/FishingLocationManager.h"
#include "islands/IsometricIsland.h"
#include "quests/SpecialQuest.h"

namespace kor {

bool FishingEventTutorialSource::IsActive() const { return _fishingEvent->IsActive(); }

bool FishingEventTutorialSource::HasActiveFishingQuest() const {
    const SpecialQuest* quest = _fishingEvent->FishingQuest();
    return quest != nullptr && quest->IsActive();
}

Event<void()>& FishingEventTutorialSource::QuestStartedEvent() { return _fishingEvent->QuestStartedEvent; }

bool FishingEventTutorialSource::FocusOnRandomLocation(IsometricIsland& island, FocusedCallback focused) {
    // The island's spots hang under its root (made for the player's own islands only).
    auto* locations = island.GetGameObject().GetComponentInChildren<FishingLocationManager>(true);
    // Without a manager or a shown spot the callback never runs. True means only that the trip has
    // begun: the callback follows after the zoom's wait.
    if (locations == nullptr || locations->ActiveLocations().empty()) return false;
    locations->FocusOnRandomLocation([focused = std::move(focused)](FishingLocation& location) {
        if (focused) focused(location, location.Sprite());
    });
    return true;
}

}  // namespace kor
