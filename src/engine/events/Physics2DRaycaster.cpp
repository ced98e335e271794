/*
 * Finds the 2D colliders under a pointer by turning its pixel into one world point and testing
 * each live collider against it. Raycast serves the camera on the same object, while the static
 * RaycastCamera does the work for any camera it is handed. ViewKey condenses the camera's state
 * into one number, so that callers can notice a changed view without raycasting.
 */
#include "engine/events/Physics2DRaycaster.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/events/PointerEventData.h"

namespace engine {

// Folds each part into a running key by xor and multiply, wrapping on overflow. Anything that
// changes what a pixel maps to belongs in here, or a pointer standing still would keep its old
// target.
std::uint64_t Physics2DRaycaster::ViewKey() const {
    const Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) return 0;
    std::uint64_t key = 0xcbf29ce484222325ull;
    auto mix = [&key](std::uint64_t part) { key = (key ^ part) * 0x100000001B3ull; };
    // Uses the float's exact bits, so that even the smallest change counts, where a cast to
    // integer would lose fractions.
    auto bits = [](float value) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value)); };
    mix(camera->GetTransform().Changes());
    // The address tells apart two cameras whose change counts and settings happen to agree.
    mix(reinterpret_cast<std::uintptr_t>(&camera->GetTransform()));
    mix(bits(camera->OrthographicSize()));
    mix(bits(camera->FieldOfView()));
    mix(camera->Orthographic() ? 1 : 0);
    const Rect pixels = camera->PixelRect();
    for (float part : {pixels.x, pixels.y, pixels.width, pixels.height}) mix(bits(part));
    return key;
}

float Physics2DRaycaster::Priority() const {
    const Camera* camera = GetComponent<Camera>();
    return camera != nullptr ? camera->Depth() : 0.0f;
}

void Physics2DRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    const Camera* camera = GetComponent<Camera>();
    // A camera drawing into a texture is skipped, as pointer positions are screen pixels and its
    // picture is not laid out on the screen; CameraImageInput reaches such a scene through
    // RaycastCamera.
    if (camera == nullptr || !camera->IsActiveAndEnabled() || camera->TargetTexture() != nullptr) return;
    RaycastCamera(*camera, _eventMask, eventData.Position, this, results);
}

void Physics2DRaycaster::RaycastCamera(const Camera& cameraRef, int eventMask, Vector2 pixel, const BaseRaycaster* module,
                                       std::vector<RaycastResult>& results) {
    const Camera* camera = &cameraRef;
    if (!camera->PixelRect().Contains(pixel)) return;
    const float cameraZ = camera->GetTransform().Position().z;
    // A perspective camera picks where the pointer's ray meets the plane z = 0, on which it draws.
    const float depth = camera->Orthographic() ? 0.0f : -cameraZ;
    // With a perspective camera at z = -10 the depth is 10, which lands on z = 0.
    const Vector3 world = camera->ScreenToWorldPoint({pixel.x, pixel.y, depth});
    std::vector<RaycastResult> hits;
    std::vector<const Collider2D*> hitColliders;
    for (Collider2D* collider : Collider2D::Live()) {
        if (!collider->IsActiveAndEnabled() || !LayerMask::Contains(eventMask, collider->GetGameObject().Layer()) ||
            !collider->OverlapPoint({world.x, world.y})) {
            continue;
        }
        RaycastResult hit;
        hit.Object = &collider->GetGameObject();
        hit.Module = module;
        hit.ScreenPosition = pixel;
        const float z = collider->GetTransform().Position().z;
        hit.WorldPosition = {world.x, world.y, z};
        // Measured along z, not along the ray: from a camera at z = -10, a collider at z = 0 is 10
        // away and one at z = 2 is 12, so the first is in front.
        hit.Distance = z - cameraZ;
        // A collider without a renderer keeps the default sorting values of RaycastResult.
        if (const Renderer* renderer = collider->GetComponent<Renderer>()) {
            hit.SortingLayerValue = SortingLayer::GetLayerValueFromId(renderer->SortingLayerId());
            hit.SortingOrder = renderer->SortingOrder();
        }
        hit.Index = static_cast<int>(hits.size());
        hits.push_back(hit);
        hitColliders.push_back(collider);
    }
    // Of hits that tie, the one earlier in the scenes comes first (its object first in the hierarchy,
    // then its collider first on the object): the live list keeps no order.
    std::vector<std::size_t> order(hits.size());
    // Sorts indices instead of the hits, so that hits and hitColliders stay parallel and placeOf
    // can find the collider of a hit.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto placeOf = [&](std::size_t i) {
        const Collider2D& collider = *hitColliders[i];
        const GameObject& object = collider.GetGameObject();
        std::size_t slot = 0;
        while (slot < object.ComponentCount() && &object.GetComponentAt(slot) != &collider) ++slot;
        // Pairs compare by hierarchy order first; the slot decides between colliders on one
        // object.
        return std::pair<std::uint32_t, std::size_t>(object.HierarchyOrder(), slot);
    };
    // Sorting layer outranks order, and order outranks distance: a hit with order 5 at distance 12
    // comes before one with order 3 at distance 10. placeOf walks the component list, so it is
    // left for full ties.
    std::sort(order.begin(), order.end(), [&](std::size_t ia, std::size_t ib) {
        const RaycastResult& a = hits[ia];
        const RaycastResult& b = hits[ib];
        if (a.SortingLayerValue != b.SortingLayerValue) return a.SortingLayerValue > b.SortingLayerValue;
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
        if (a.Distance != b.Distance) return a.Distance < b.Distance;
        return placeOf(ia) < placeOf(ib);
    });
    for (std::size_t i = 0; i < order.size(); ++i) {
        RaycastResult hit = hits[order[i]];
        // Replaces the number given in live-list order with the sorted place, 0 being the
        // front-most hit of this call; results may already hold other hits, which stay untouched.
        hit.Index = static_cast<int>(i);
        results.push_back(hit);
    }
}

}  // namespace engine
