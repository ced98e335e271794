// The interface event system: each frame its input module turns pointer input into pointer events
// (down, up, click, begin drag / drag / end drag, scroll) delivered to handler components of the
// objects the pointers are over. Raycasts look at interface elements first, then at the world's 2D
// colliders. Only the current event system (the first enabled one still enabled) processes input;
// a disabled event system delivers nothing.
#pragma once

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
    // The enabled input module on this object, or nullptr.
    BaseInputModule* CurrentInputModule() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int _pixelDragThreshold = DefaultPixelDragThreshold;
};

}  // namespace engine
