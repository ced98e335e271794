#include "engine/events/Physics2DRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/events/PointerEventData.h"

namespace engine {

float Physics2DRaycaster::Priority() const {
    const Camera* camera = GetComponent<Camera>();
    return camera != nullptr ? camera->Depth() : 0.0f;
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    const Camera* camera = GetComponent<Camera>();
    if (camera == nullptr || !camera->IsActiveAndEnabled()) return;
    if (!camera->PixelRect().Contains(eventData.Position)) return;
    const float cameraZ = camera->GetTransform().Position().z;
    // A perspective camera picks where the pointer's ray meets the plane z = 0, on which it draws.
    const float depth = camera->Orthographic() ? 0.0f : -cameraZ;
    const Vector3 world = camera->ScreenToWorldPoint({eventData.Position.x, eventData.Position.y, depth});
    std::vector<RaycastResult> hits;
    for (Collider2D* collider : Object::FindObjectsOfType<Collider2D>()) {
        if (!collider->IsActiveAndEnabled() || !LayerMask::Contains(_eventMask, collider->GetGameObject().Layer()) ||
            !collider->OverlapPoint({world.x, world.y})) {
            continue;
        }
        RaycastResult hit;
        hit.Object = &collider->GetGameObject();
        hit.Module = this;
        hit.ScreenPosition = eventData.Position;
        const float z = collider->GetTransform().Position().z;
        hit.WorldPosition = {world.x, world.y, z};
        hit.Distance = z - cameraZ;
        if (const Renderer* renderer = collider->GetComponent<Renderer>()) {
            hit.SortingLayerValue = SortingLayer::GetLayerValueFromId(renderer->SortingLayerId());
            hit.SortingOrder = renderer->SortingOrder();
        }
        hits.push_back(hit);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.SortingLayerValue != b.SortingLayerValue) return a.SortingLayerValue > b.SortingLayerValue;
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
        return a.Distance < b.Distance;
    });
    for (std::size_t i = 0; i < hits.size(); ++i) {
        hits[i].Index = static_cast<int>(i);
        results.push_back(hits[i]);
    }
}

}  // namespace engine
