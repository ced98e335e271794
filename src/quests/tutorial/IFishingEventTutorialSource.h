// What the fishing tutorial and its trigger ask of the fishing event: whether it runs with its quest
// active, the quest's start, and the camera's trip to one of the island's shown fishing spots. The
// event and its spots live above the tutorials; the composition root lends an adapter.
#pragma once

#include <functional>

#include "foundation/messaging/Event.h"

namespace engine {
class Component;
class Sprite;
}  // namespace engine

namespace kor {

class IsometricIsland;

class IFishingEventTutorialSource {
public:
    // The spot the camera came to (a component of its object) and its picture.
    using FocusedCallback = std::function<void(engine::Component& location, const engine::Sprite* sprite)>;

    virtual ~IFishingEventTutorialSource() = default;

    virtual bool IsActive() const = 0;
    // The event has a fishing quest and it runs.
    virtual bool HasActiveFishingQuest() const = 0;
    virtual Event<void()>& QuestStartedEvent() = 0;
    // Moves the island's camera to one of its shown spots, picked at random, and calls back once it
    // has arrived. False, calling nothing, when the island shows no spot.
    virtual bool FocusOnRandomLocation(IsometricIsland& island, FocusedCallback focused) = 0;
};

}  // namespace kor
