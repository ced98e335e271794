/*
 * Drives one scene part of a tile through its sprite renderer and optional animation, and builds
 * such parts. CloneUnder collects the frames of a part and hands them to Create, which decides
 * from their number whether the new part is animated.
 */
#include "islands/tiles/ChildSpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace kor {

void ChildSpriteRenderer::UpdateSortingOrder(int order, const std::string& /*layer*/, int layerId) {
    if (_spriteRenderer == nullptr) return;
    // The offset keeps the part in front of or behind the tile's main sprite wherever the tile
    // sorts: order 120 with offset -2 gives 118.
    _spriteRenderer->SetSortingOrder(order + _sortingOrderOffset);
    _spriteRenderer->SetSortingLayerId(layerId);
}

void ChildSpriteRenderer::SetSprites(const Sprites& sprites) {
    // An animated part replaces all its frames; a still one shows the first sprite, or nothing for
    // an empty list.
    if (_animatedSprite != nullptr) _animatedSprite->ReplaceSprites(sprites);
    else if (_spriteRenderer != nullptr) _spriteRenderer->SetSprite(sprites.empty() ? nullptr : sprites.front());
}

void ChildSpriteRenderer::SetMaterial(const engine::Material* material) {
    if (_spriteRenderer != nullptr) _spriteRenderer->SetMaterial(material);
}

void ChildSpriteRenderer::SetColor(engine::Color color) {
    if (_spriteRenderer != nullptr) _spriteRenderer->SetColor(color);
}

void ChildSpriteRenderer::SetHidden(bool hidden) {
    if (_spriteRenderer != nullptr) _spriteRenderer->SetEnabled(!hidden);
}

void ChildSpriteRenderer::SetPaused(bool paused) {
    if (_animatedSprite == nullptr) return;
    // Resuming needs at least one frame to play.
    if (paused) _animatedSprite->Pause();
    else if (!_animatedSprite->GetSprites().empty()) _animatedSprite->Play();
}

ChildRenderer& ChildSpriteRenderer::CloneUnder(engine::Transform& parent, engine::Vector3 localPosition) const {
    Sprites frames;
    // A still part counts as a list of one frame, and a part without a picture as an empty list.
    if (_animatedSprite != nullptr) frames = _animatedSprite->GetSprites();
    else if (_spriteRenderer != nullptr && _spriteRenderer->GetSprite() != nullptr)
        frames.push_back(_spriteRenderer->GetSprite());
    // The copy keeps the offset, but its order and layer are not set until UpdateSortingOrder is
    // called on it.
    ChildSpriteRenderer& copy = Create(parent, Name(), localPosition, frames, _sortingOrderOffset);
    copy.SetCanCopy(CanCopy());
    // Create takes no colour, so the tint is copied separately.
    if (_spriteRenderer != nullptr && copy._spriteRenderer != nullptr) copy._spriteRenderer->SetColor(_spriteRenderer->GetColor());
    return copy;
}

ChildSpriteRenderer& ChildSpriteRenderer::Create(engine::Transform& parent, std::string name,
                                                 engine::Vector3 localPosition, const Sprites& frames,
                                                 std::int32_t sortingOrderOffset) {
    engine::GameObject& object = engine::GameObject::Create(std::move(name), parent);
    object.GetTransform().SetLocalPosition(localPosition);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(frames.empty() ? nullptr : frames.front());
    kor::AnimatedSprite* animation = nullptr;
    // One frame needs no animation, so a clone of an animation with a single frame becomes a still
    // part.
    if (frames.size() > 1) {
        animation = &object.AddComponent<kor::AnimatedSprite>(&renderer);
        animation->ReplaceSprites(frames);
    }
    return object.AddComponent<ChildSpriteRenderer>(&renderer, animation, sortingOrderOffset);
}

}  // namespace kor
