/*
 * Passes each drawing change to the tile's main sprite and then to its parts, so that they stay
 * alike in order, layer, tint, material and visibility. Copy rebuilds the set from another one: it
 * takes over the sprite and animation settings, replaces the parts with clones and finally sorts
 * everything again. The main sprite and the animation may each be null and are then passed over.
 */
#include "islands/tiles/GridTileSpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "islands/tiles/ChildSpriteRenderer.h"

namespace kor {

namespace {
void Pause(AnimatedSprite* animation, bool paused) {
    if (animation == nullptr) return;
    if (paused) animation->Pause();
    else if (!animation->GetSprites().empty()) animation->Play();
}
}  // namespace

void GridTileSpriteRenderer::SetSortingOrder(int order) {
    int layerId = _layerId;
    if (layerId < 0) {
        // The name is asked for here and not in the constructor, where a derived class's
        // SortingLayer() would not be reached yet. While the id is not confirmed, it still serves
        // this call and the lookup is repeated on the next one.
        _layerName = SortingLayer();
        layerId = engine::SortingLayer::NameToId(_layerName);
        // Kept only once the project's layers know the name (they may be registered later).
        if (engine::SortingLayer::IdToName(layerId) == _layerName) _layerId = layerId;
    }
    if (_spriteRenderer != nullptr) {
        _spriteRenderer->SetSortingOrder(order);
        _spriteRenderer->SetSortingLayerId(layerId);
    }
    for (ChildRenderer* child : _childSpriteRenderers) child->UpdateSortingOrder(order, _layerName, layerId);
}

void GridTileSpriteRenderer::SetColor(engine::Color color) {
    if (_spriteRenderer != nullptr) _spriteRenderer->SetColor(color);
    for (ChildRenderer* child : _childSpriteRenderers) child->SetColor(color);
}

void GridTileSpriteRenderer::SetMaterial(const engine::Material* material) {
    if (_spriteRenderer != nullptr) _spriteRenderer->SetMaterial(material);
    for (ChildRenderer* child : _childSpriteRenderers) child->SetMaterial(material);
}

void GridTileSpriteRenderer::SetHidden(bool hidden) {
    if (_spriteRenderer != nullptr) _spriteRenderer->SetEnabled(!hidden);
    for (ChildRenderer* child : _childSpriteRenderers) child->SetHidden(hidden);
}

void GridTileSpriteRenderer::SetPaused(bool paused) {
    Pause(_animatedSprite, paused);
    for (ChildRenderer* child : _childSpriteRenderers) child->SetPaused(paused);
}

// The source must be a different set, because this set's own parts are dropped before the source's
// parts are read.
void GridTileSpriteRenderer::Copy(const GridTileSpriteRenderer& other) {
    if (_spriteRenderer != nullptr)
        _spriteRenderer->SetSprite(other._spriteRenderer != nullptr ? other._spriteRenderer->GetSprite() : nullptr);
    if (_animatedSprite != nullptr) {
        // Switched off when the source has no animation, so that frames of an earlier look do not
        // play on.
        _animatedSprite->SetEnabled(other._animatedSprite != nullptr);
        if (const kor::AnimatedSprite* source = other._animatedSprite) {
            _animatedSprite->SetAnimationMode(source->AnimationMode());
            _animatedSprite->SetFPS(source->FPS());
            _animatedSprite->SetWaitAtEndSeconds(source->WaitAtEndSeconds());
            _animatedSprite->ReplaceSprites(source->GetSprites());
        }
    }
    // Each old part's whole object goes, not just its renderer. The list is emptied right after,
    // so no later call reaches a destroyed part.
    for (auto child = _childSpriteRenderers.rbegin(); child != _childSpriteRenderers.rend(); ++child)
        engine::Object::Destroy((*child)->GetGameObject());
    _childSpriteRenderers.clear();
    const engine::Vector3 origin = other.GetTransform().Position();
    for (const ChildRenderer* child : other._childSpriteRenderers) {
        if (!child->CanCopy()) continue;
        const engine::Vector3 at = child->GetTransform().Position();
        // The offset is taken from world positions: a source at (10, 5, 0) with a part at (10.5,
        // 6, 0) gives (0.5, 1, 0) under this tile, wherever it stands.
        _childSpriteRenderers.push_back(
            &child->CloneUnder(GetTransform(), {at.x - origin.x, at.y - origin.y, at.z - origin.z}));
    }
    // Must follow the cloning, so that the new parts also get the order and this set's own layer,
    // which can differ from the source's.
    SetSortingOrder(other._spriteRenderer != nullptr ? other._spriteRenderer->SortingOrder() : 0);
}

}  // namespace kor
