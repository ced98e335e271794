// A part of a tile's sprite set drawn by a sprite renderer of the island scene, sorted at the tile's
// order plus an offset of its own.
#pragma once

#include <cstdint>

#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/ChildRenderer.h"
#include "presentation/tweening/AnimatedSprite.h"

namespace kor {

class ChildSpriteRenderer : public ChildRenderer {
public:
    // The renderer and the animation are components of the same object (not owned); the animation
    // may be null.
    ChildSpriteRenderer(engine::SpriteRenderer* spriteRenderer, AnimatedSprite* animatedSprite,
                        std::int32_t sortingOrderOffset)
        : _spriteRenderer(spriteRenderer), _animatedSprite(animatedSprite), _sortingOrderOffset(sortingOrderOffset) {}

    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }
    kor::AnimatedSprite* AnimatedSprite() const { return _animatedSprite; }
    std::int32_t SortingOrderOffset() const { return _sortingOrderOffset; }

    // order + the offset, on the layer.
    void UpdateSortingOrder(int order, const std::string& layer, int layerId) override;
    void SetSprites(const Sprites& sprites) override;
    void SetMaterial(const engine::Material* material) override;
    void SetColor(engine::Color color) override;
    void SetHidden(bool hidden) override;
    void SetPaused(bool paused) override;
    ChildRenderer& CloneUnder(engine::Transform& parent, engine::Vector3 localPosition) const override;

    // A part on a new child object of `parent`: its sprite renderer, an animation over `frames` when
    // there are two or more, and this component.
    static ChildSpriteRenderer& Create(engine::Transform& parent, std::string name, engine::Vector3 localPosition,
                                       const Sprites& frames, std::int32_t sortingOrderOffset);

private:
    engine::SpriteRenderer* _spriteRenderer;  // not owned
    kor::AnimatedSprite* _animatedSprite;     // not owned
    std::int32_t _sortingOrderOffset;
};

}  // namespace kor
