/*
 * Works out the start point of plings for two kinds of picture: a sprite in the world and a user
 * interface image. Both fall back to the component's own position when their picture is missing.
 */
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "presentation/hud/ImagePlingManager.h"
#include "presentation/hud/SpriteRendererPlingManager.h"

namespace kor {

engine::Vector3 SpriteRendererPlingManager::PlingPosition() const {
    const engine::SpriteRenderer* renderer = _renderer.Get();
    if (renderer == nullptr) return GetTransform().Position();
    const engine::Rect bounds = renderer->WorldBounds();
    return {bounds.Center().x, bounds.YMax(), renderer->GetTransform().Position().z};
}

engine::Vector3 ImagePlingManager::PlingPosition() const {
    const engine::Image* image = _image.Get();
    if (image == nullptr) return GetTransform().Position();
    const engine::Vector3 position = image->GetTransform().Position();
    // Without a rectangle the image's position serves as it is. Otherwise the rectangle's centre
    // is added to it: position x 100 and centre x 20 give 120.
    const engine::RectTransform* rect = image->GetRectTransform();
    if (rect == nullptr) return position;
    const engine::Vector2 centre = rect->GetRect().Center();
    return {position.x + centre.x, position.y + centre.y, position.z};
}

}  // namespace kor
