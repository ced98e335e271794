// Finds the 2D colliders of the world under a pointer, seen through the camera on its object: active
// and enabled colliders containing the pointer's world point whose objects lie on a layer of its event
// mask, front-most first (the sorting layer and order of a renderer on the collider's object, higher
// first, then nearer to the camera first).
#pragma once

#include "engine/core/LayerMask.h"
#include "engine/events/BaseRaycaster.h"

namespace engine {

class Physics2DRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const override;
    Layer RaycastLayer() const override { return Layer::World; }
    float Priority() const override;
    // The camera's place, projection and viewport, and the screen's size.
    std::uint64_t ViewKey() const override;

    // The object layers whose colliders it sees (LayerMask bits); every layer by default.
    int EventMask() const { return _eventMask; }
    void SetEventMask(int mask) { _eventMask = mask; }

private:
    int _eventMask = LayerMask::Everything;
};

}  // namespace engine
