// Finds the 2D colliders of the world under a pointer, seen through the camera on its object: active
// and enabled colliders containing the pointer's world point whose objects lie on a layer of its event
// mask, front-most first (the sorting layer and order of a renderer on the collider's object, higher
// first, then nearer to the camera first). A camera that draws into a texture is not looked through
// here (the screen's pointer is not over its scene); whoever shows that texture raycasts its scene
// with RaycastCamera at the point of the texture under the pointer.
#pragma once

#include "engine/core/LayerMask.h"
#include "engine/events/BaseRaycaster.h"

namespace engine {

class Camera;

class Physics2DRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const override;
    Layer RaycastLayer() const override { return Layer::World; }
    float Priority() const override;
    // The camera's place, projection and viewport, and the screen's size.
    std::uint64_t ViewKey() const override;

    // The colliders under a pixel point of the camera (of the screen, or of its target texture), in the
    // order above; hits name `module` (may be null) and the pixel point as their screen position.
    static void RaycastCamera(const Camera& camera, int eventMask, Vector2 pixel, const BaseRaycaster* module,
                              std::vector<RaycastResult>& results);

    // The object layers whose colliders it sees (LayerMask bits); every layer by default.
    int EventMask() const { return _eventMask; }
    void SetEventMask(int mask) { _eventMask = mask; }

private:
    int _eventMask = LayerMask::Everything;
};

}  // namespace engine
