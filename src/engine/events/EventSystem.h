// The interface event system: each frame its input module turns pointer input into pointer events
// (down, up, click, begin drag / drag / end drag, scroll) delivered to handler components of the
// objects the pointers are over. Raycasts look at interface elements first, then at the world's 2D
// colliders. Only the current event system (the first enabled one still enabled) processes input;
// a disabled event system delivers nothing. Raycasts ask the live raycasters (BaseRaycaster::Live),
// and the input module raycasts a pointer only when something could have changed what it is over: it
// moved, pressed, released or scrolled, a camera or the screen it looks through changed
// (ViewChanged), or raycasters came or went.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/RaycastResult.h"

namespace engine {

class BaseInputModule;
class PointerEventData;

class EventSystem : public Component {
public:
    static constexpr int DefaultPixelDragThreshold = 10;

    ~EventSystem() override;

    static EventSystem* Current();

    // Pixels a pointer must move from its press before a drag starts.
    int PixelDragThreshold() const { return _pixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { _pixelDragThreshold = pixels; }

    // Every hit under the pointer, front-most first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // RaycastAll calls since the process started (every event system together).
    static std::uint64_t RaycastCount();
    // Whether what the raycasters look through (cameras, screen) or the set of live raycasters
    // changed since the last call; the input module asks once a frame.
    bool ViewChanged();
    // The enabled input module on this object, or nullptr.
    BaseInputModule* CurrentInputModule() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int _pixelDragThreshold = DefaultPixelDragThreshold;
    std::uint64_t _viewKey = 0;
    bool _viewSeen = false;
    mutable std::vector<const BaseRaycaster*> _order;  // scratch for RaycastAll
};

}  // namespace engine
