/*
 * Adds at most one tile hit to what the base raycaster finds. The pointer's screen position
 * becomes a world point, the picking names the object there, and that hit is inserted among the
 * base's hits by their own order. Without a picking, an active camera or a pointer inside its
 * view, the base's hits stand alone.
 */
#include "islands/input/IslandRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/Camera.h"
#include "islands/input/TilePicking.h"

namespace kor {

namespace {

// The order of the base's hits: the higher sorting layer and order first, then the nearer.
bool InFrontOf(const engine::RaycastResult& a, const engine::RaycastResult& b) {
    if (a.SortingLayerValue != b.SortingLayerValue) return a.SortingLayerValue > b.SortingLayerValue;
    if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
    return a.Distance < b.Distance;
}

}  // namespace

void IslandRaycaster::SetTilePicking(TilePicking* picking) { _picking = picking; }

void IslandRaycaster::Raycast(const engine::PointerEventData& eventData,
                              std::vector<engine::RaycastResult>& results) const {
    // Entries already in the list keep their place and index; the work below starts at this one.
    const std::size_t first = results.size();
    Physics2DRaycaster::Raycast(eventData, results);
    const TilePicking* picking = _picking.Get();
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (picking == nullptr || camera == nullptr || !camera->IsActiveAndEnabled()) return;
    if (!camera->PixelRect().Contains(eventData.Position)) return;
    const float cameraZ = camera->GetTransform().Position().z;
    // A perspective camera needs the distance to the plane z = 0: a camera at z = -10 gives 10.
    const float depth = camera->Orthographic() ? 0.0f : -cameraZ;
    const engine::Vector3 world = camera->ScreenToWorldPoint({eventData.Position.x, eventData.Position.y, depth});
    engine::GameObject* pick = picking->PickAt(world);
    if (pick == nullptr || !pick->ActiveInHierarchy() || !engine::LayerMask::Contains(EventMask(), pick->Layer())) return;

    engine::RaycastResult hit;
    hit.Object = pick;
    hit.Module = this;
    hit.ScreenPosition = eventData.Position;
    const float z = pick->GetTransform().Position().z;
    hit.WorldPosition = {world.x, world.y, z};
    hit.Distance = z - cameraZ;
    // On a tie the tile goes behind the base's hit.
    std::size_t at = first;
    while (at < results.size() && !InFrontOf(hit, results[at])) ++at;
    results.insert(results.begin() + static_cast<std::ptrdiff_t>(at), hit);
    // The insertion shifts the later hits, so the indices are numbered again from 0.
    for (std::size_t i = first; i < results.size(); ++i) results[i].Index = static_cast<int>(i - first);
}

}  // namespace kor
