// The fishing spots of the loaded island: one hidden FishingLocation per spot of the island's layout,
// of which as many show, picked at random, as the fishing event's ActiveLocations asks for. Shown
// spots carry a tap icon while the fishing quest runs. When fewer are wanted, played spots go first
// and are used up for the rest of the visit: they come back only when the island is loaded anew.
//
// A component of the island's root, made for normal islands only (another player's island has no
// fishing); the event and the popup manager are the game's and outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "events/fishing/FishingLocation.h"
#include "foundation/messaging/Callback.h"
#include "islands/input/IslandInput.h"

namespace engine {
class PointerEventData;
class Sprite;
}  // namespace engine

namespace kor {

class FishingEvent;
class OverlayManager;
class PopupManager;

class FishingLocationManager : public engine::Component {
public:
    FishingLocationManager() { SetReceivesFrameCalls(false); }

    // One spot per position (island space), in order, each drawn with the sprite (not owned); then
    // follows the event and shows what it asks for. Taps on a spot's water come through the island's
    // input (not owned; none: only the icons take taps): a press on the island goes to the input, so
    // a spot cannot take the tap itself.
    void Initialize(const std::vector<engine::Vector3>& positions, const engine::Sprite* spotSprite,
                    FishingEvent& fishingEvent, PopupManager& popupManager, OverlayManager* overlayManager,
                    IslandInput* islandInput = nullptr);
    // A shown spot picked at random gets the camera, then the callback; nothing without a shown spot.
    void FocusOnRandomLocation(FishingLocation::ZoomedCallback callback);

    const std::vector<FishingLocation*>& ActiveLocations() const { return _activeLocations; }
    const std::vector<FishingLocation*>& InactiveLocations() const { return _inactiveLocations; }
    // Every spot made, in the layout's order.
    const std::vector<FishingLocation*>& AllLocations() const { return _allLocations; }

protected:
    void OnDestroy() override;

private:
    void UpdateVisibleLocations();
    void OnIsActiveChanged(bool isActive);
    void OnActiveLocationsChanged(std::int32_t count);
    void OnQuestStarted();
    void OnQuestAchieved();
    void OnIslandClicked(engine::PointerEventData& eventData);
    void Unsubscribe();

    FishingEvent* _fishingEvent = nullptr;  // not owned
    std::weak_ptr<const bool> _eventAlive;  // the event's lifetime (a game may end before its island)
    engine::Handle<IslandInput> _islandInput;  // a component of the island root, this object's ancestor
    // Children of this object, destroyed with it.
    std::vector<FishingLocation*> _allLocations;
    std::vector<FishingLocation*> _inactiveLocations;
    std::vector<FishingLocation*> _activeLocations;

    Callback<void(bool)> _isActiveHandler{Callback<void(bool)>::Bind(this, &FishingLocationManager::OnIsActiveChanged)};
    Callback<void(std::int32_t)> _countHandler{
        Callback<void(std::int32_t)>::Bind(this, &FishingLocationManager::OnActiveLocationsChanged)};
    Callback<void()> _startedHandler{Callback<void()>::Bind(this, &FishingLocationManager::OnQuestStarted)};
    Callback<void()> _achievedHandler{Callback<void()>::Bind(this, &FishingLocationManager::OnQuestAchieved)};
    Callback<void(engine::PointerEventData&)> _clickHandler{
        Callback<void(engine::PointerEventData&)>::Bind(this, &FishingLocationManager::OnIslandClicked)};
};

}  // namespace kor
