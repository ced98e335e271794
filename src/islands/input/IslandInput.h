// The island's receiver of taps and pinches: it turns the event system's callbacks into events that
// the camera, the builders and the tiles follow. The tiles' pickable objects lie on the
// "GridObjects" layer and the island's input surface on another, so switching tile interaction off
// masks that layer: taps no longer reach tiles while pans and pinches still reach the island.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/events/EventSystem.h"
#include "engine/events/Physics2DRaycaster.h"
#include "foundation/messaging/Event.h"
#include "islands/input/IPinchHandler.h"

namespace engine {
class PointerEventData;
}  // namespace engine

namespace kor {

class IslandInput : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IScrollHandler,
                    public IBeginPinchHandler,
                    public IPinchHandler,
                    public IEndPinchHandler {
public:
    static constexpr std::string_view GridObjectsLayerName = "GridObjects";

    IslandInput() { SetReceivesFrameCalls(false); }

    // The raycaster that sees the island's tiles and surface, and the scene's event system (both
    // not owned, set by the scene).
    void SetIslandRaycaster(engine::Physics2DRaycaster* raycaster) { _islandRaycaster = raycaster; }
    void SetEventSystem(engine::EventSystem* eventSystem) { _eventSystem = eventSystem; }
    engine::EventSystem* EventSystem() const { return _eventSystem.Get(); }

    // The layer the tiles' picks lie on when the game has not named one "GridObjects".
    static constexpr int DefaultGridObjectsLayer = 8;

    // Looks up the number of the "GridObjects" layer (naming the default layer so when no layer is).
    void Initialize();
    int GridObjectsLayerId() const { return _gridObjectsLayerID; }

    // Tiles stop receiving taps until every requester has popped as often as it pushed.
    void PushDisableIslandInteractionRequest(const void* requester);
    void PopDisableIslandInteractionRequest(const void* requester);
    bool IslandInteractionDisabled() const { return !_requesters.empty(); }

    void OnPointerClick(engine::PointerEventData& eventData) override { PointerClickEvent.Invoke(eventData); }
    void OnPointerDown(engine::PointerEventData& eventData) override { PointerDownEvent.Invoke(eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override { PointerUpEvent.Invoke(eventData); }
    void OnScroll(engine::PointerEventData& eventData) override { ScrollEvent.Invoke(eventData); }
    void OnBeginPinch(PinchEventData& pinchEvent) override { BeginPinchEvent.Invoke(pinchEvent); }
    void OnPinch(PinchEventData& pinchEvent) override { PinchEvent.Invoke(pinchEvent); }
    void OnEndPinch(PinchEventData& pinchEvent) override { EndPinchEvent.Invoke(pinchEvent); }

    Event<void(engine::PointerEventData&)> PointerClickEvent;
    Event<void(engine::PointerEventData&)> PointerDownEvent;
    Event<void(engine::PointerEventData&)> PointerUpEvent;
    // The mouse wheel over the island (desktops).
    Event<void(engine::PointerEventData&)> ScrollEvent;
    Event<void(PinchEventData&)> BeginPinchEvent;
    Event<void(PinchEventData&)> PinchEvent;
    Event<void(PinchEventData&)> EndPinchEvent;

private:
    engine::Handle<engine::Physics2DRaycaster> _islandRaycaster;
    engine::Handle<engine::EventSystem> _eventSystem;
    int _gridObjectsLayerID = -1;
    std::vector<const void*> _requesters;  // identities only, duplicates allowed
};

}  // namespace kor
