// The fishing event as the fishing tutorial sees it: whether it runs with its quest active, the
// quest's start, and the camera's trip to a shown spot of an island (through the island's fishing
// locations). The composition root makes one over the game's event.
#pragma once

#include "quests/tutorial/IFishingEventTutorialSource.h"

namespace kor {

class FishingEvent;

class FishingEventTutorialSource final : public IFishingEventTutorialSource {
public:
    // The event is not owned and outlives the adapter.
    explicit FishingEventTutorialSource(FishingEvent& fishingEvent) : _fishingEvent(&fishingEvent) {}

    bool IsActive() const override;
    bool HasActiveFishingQuest() const override;
    Event<void()>& QuestStartedEvent() override;
    bool FocusOnRandomLocation(IsometricIsland& island, FocusedCallback focused) override;

private:
    FishingEvent* _fishingEvent;  // not owned
};

}  // namespace kor
