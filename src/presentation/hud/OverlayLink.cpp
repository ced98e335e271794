/*
 * Keeps a screen rectangle aligned with the box of a world object. Initialize stores the rectangle
 * and camera and places it once; after that each late update recomputes it from the current
 * bounds, so movement of the object or the camera is followed. The enable, disable and destroy
 * callbacks pass the object's own state on to the rectangle.
 */
#include "presentation/hud/OverlayLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace kor {

void OverlayLink::Initialize(engine::RectTransform* overlayParent, engine::Camera* camera) {
    _overlayParent = overlayParent;
    _camera = camera;
    UpdatePosition();
}

void OverlayLink::UpdatePosition() {
    engine::RectTransform* parent = _overlayParent.Get();
    const engine::Camera* camera = _camera.Get();
    if (parent == nullptr || camera == nullptr) return;
    engine::Rect box;
    // The renderer's bounds win when both components exist. With neither, the rectangle keeps its
    // last place and size.
    if (const auto* renderer = GetGameObject().GetComponent<engine::Renderer>()) {
        box = renderer->WorldBounds();
    } else if (const auto* collider = GetGameObject().GetComponent<engine::Collider2D>()) {
        box = collider->Bounds();
    } else {
        engine::Log::Error(
            "Was unable to update overlay position because the object it is linked to has not Renderer or Collider2D.");
        return;
    }
    const engine::Vector3 low = camera->WorldToScreenPoint({box.XMin(), box.YMin(), 0});
    const engine::Vector3 high = camera->WorldToScreenPoint({box.XMax(), box.YMax(), 0});
    // With both anchors at the parent's lower left corner, the size delta is the full size and the
    // position counts from that corner. Corners projected to (100, 200) and (180, 260) give
    // position (140, 230) and size (80, 60).
    parent->SetAnchorMin({0, 0});
    parent->SetAnchorMax({0, 0});
    parent->SetAnchoredPosition({(low.x + high.x) / 2, (low.y + high.y) / 2});
    parent->SetSizeDelta({high.x - low.x, high.y - low.y});
}

void OverlayLink::OnEnable() {
    if (engine::RectTransform* parent = _overlayParent.Get()) {
        if (!parent->GetGameObject().ActiveSelf()) parent->GetGameObject().SetActive(true);
        // Placed at once, because the box may have moved while no late updates ran.
        UpdatePosition();
    }
}

void OverlayLink::OnDisable() {
    if (engine::RectTransform* parent = _overlayParent.Get()) {
        if (parent->GetGameObject().ActiveSelf()) parent->GetGameObject().SetActive(false);
    }
}

// The rectangle is not a child of this object, so destroying the object would otherwise leave it
// behind with its overlays.
void OverlayLink::OnDestroy() {
    if (engine::RectTransform* parent = _overlayParent.Get()) engine::Object::Destroy(parent->GetGameObject());
}

}  // namespace kor
