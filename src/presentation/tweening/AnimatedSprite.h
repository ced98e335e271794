// A frame animation shown by a sprite renderer in the scene.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "presentation/tweening/AnimatedSpriteBase.h"

namespace kor {

class AnimatedSprite : public AnimatedSpriteBase {
public:
    // The renderer is not owned (a component of the same object or a child); null warns when awoken.
    explicit AnimatedSprite(engine::SpriteRenderer* spriteRenderer = nullptr) : _spriteRenderer(spriteRenderer) {}
    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }
    void SetSpriteRenderer(engine::SpriteRenderer* renderer) { _spriteRenderer = renderer; }

protected:
    void Awake() override;
    void UpdateSprite(const engine::Sprite* sprite) override;

private:
    engine::SpriteRenderer* _spriteRenderer;  // not owned
};

}  // namespace kor
