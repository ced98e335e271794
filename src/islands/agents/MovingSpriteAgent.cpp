/*
 * Shows the picture chosen by MovingAgent on a sprite renderer, either as animation frames or as a
 * single sprite, and mirrors it and updates its parts along with it. GridAgent extends SetSprites
 * with the sorting order.
 */
#include "islands/agents/MovingSpriteAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/ChildSpriteRenderer.h"
#include "presentation/tweening/AnimatedSprite.h"

namespace kor {

void MovingSpriteAgent::SetSprites(const MovingAgentSprite& sprites) {
    if (_spriteRenderer == nullptr) return;
    if (_animatedSprite != nullptr) {
        // Only a new set of frames restarts the animation.
        if (_animatedSprite->GetSprites() != sprites.GetSprites()) _animatedSprite->ReplaceSprites(sprites.GetSprites());
    } else {
        // Without an animation only the first frame is shown, and an empty set clears the picture.
        _spriteRenderer->SetSprite(sprites.GetSprites().empty() ? nullptr : sprites.GetSprites().front());
    }
    engine::Transform& transform = _spriteRenderer->GetTransform();
    engine::Vector3 scale = transform.LocalScale();
    // Taking the absolute value first keeps repeated flips from undoing each other: a scale of -2
    // stays -2 while mirrored.
    const float x = std::fabs(scale.x);
    if ((sprites.IsFlipped() ? -x : x) != scale.x) {
        scale.x = sprites.IsFlipped() ? -x : x;
        transform.SetLocalScale(scale);
    }
    // Parts pair up by index, so the template's renderers and each picture's child sprites must be
    // in the same order.
    for (std::size_t i = 0; i < _childSpriteRenderers.size() && i < sprites.ChildSprites().size(); ++i)
        _childSpriteRenderers[i]->SetSprites(sprites.ChildSprites()[i].sprites);
}

void MovingSpriteAgent::SetAlpha(float alpha) {
    if (_spriteRenderer == nullptr) return;
    engine::Color color = _spriteRenderer->GetColor();
    color.a = alpha;
    _spriteRenderer->SetColor(color);
}

}  // namespace kor
