// Added to an object of the island that has overlays: it keeps the rectangle that holds them over
// the object's on-screen box (its renderer's bounds, else its 2D collider's), seen through the
// island's camera, and takes the rectangle with it when it is disabled or destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace kor {

class OverlayLink : public engine::Component {
public:
    // The rectangle holding the object's overlays, and the camera the object is seen through (both
    // not owned).
    void Initialize(engine::RectTransform* overlayParent, engine::Camera* camera);
    engine::RectTransform* OverlayParent() const { return _overlayParent.Get(); }
    // Places the rectangle over the object's box now.
    void UpdatePosition();

protected:
    void LateUpdate() override { UpdatePosition(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> _overlayParent;
    engine::Handle<engine::Camera> _camera;
};

}  // namespace kor
