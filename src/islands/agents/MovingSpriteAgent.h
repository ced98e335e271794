// A moving agent drawn by a sprite renderer, with an optional frame animation (walking frames) and
// parts drawn by child renderers, all components of the agent's object or its children.
#pragma once

#include <vector>

#include "islands/agents/MovingAgent.h"

namespace engine {
class SpriteRenderer;
}

namespace kor {

class AnimatedSprite;
class ChildSpriteRenderer;

class MovingSpriteAgent : public MovingAgent {
public:
    // Template data (not owned; the animation may be null).
    void SetRenderers(engine::SpriteRenderer* spriteRenderer, AnimatedSprite* animatedSprite,
                      std::vector<ChildSpriteRenderer*> childSpriteRenderers = {}) {
        _spriteRenderer = spriteRenderer;
        _animatedSprite = animatedSprite;
        _childSpriteRenderers = std::move(childSpriteRenderers);
    }
    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }

protected:
    void SetSprites(const MovingAgentSprite& sprites) override;
    void SetAlpha(float alpha) override;

private:
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    AnimatedSprite* _animatedSprite = nullptr;
    std::vector<ChildSpriteRenderer*> _childSpriteRenderers;
};

}  // namespace kor
