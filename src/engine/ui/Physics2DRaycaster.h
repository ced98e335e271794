// Finds the 2D colliders of the world under a pointer, seen through the camera on its object: active
// and enabled colliders containing the pointer's world point, front-most first (the sorting layer and
// order of a renderer on the collider's object, higher first, then nearer to the camera first).
#pragma once

#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Physics2DRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const override;
    Layer RaycastLayer() const override { return Layer::World; }
    float Priority() const override;
};

}  // namespace engine
