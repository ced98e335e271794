/*
 * Shows the picture chosen by MovingAgent on an interface image, either as animation frames or as
 * a single sprite, and mirrors it and updates its parts along with it.
 */
#include "islands/agents/MovingImageAgent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "islands/tiles/ChildImage.h"
#include "presentation/tweening/AnimatedSpriteImage.h"

namespace kor {

void MovingImageAgent::SetSprites(const MovingAgentSprite& sprites) {
    if (_image == nullptr) return;
    if (_animatedSpriteImage != nullptr) {
        // The frame update passes through here too, so an unchanged set of frames must be left
        // running.
        if (_animatedSpriteImage->GetSprites() != sprites.GetSprites())
            _animatedSpriteImage->ReplaceSprites(sprites.GetSprites());
    } else {
        _image->SetSprite(sprites.GetSprites().empty() ? nullptr : sprites.GetSprites().front());
    }
    engine::Transform& transform = _image->GetTransform();
    engine::Vector3 scale = transform.LocalScale();
    // The size comes from the absolute value and the sign from the flip: 1.5 becomes -1.5 when
    // mirrored and 1.5 again afterwards.
    const float x = std::fabs(scale.x);
    if ((sprites.IsFlipped() ? -x : x) != scale.x) {
        scale.x = sprites.IsFlipped() ? -x : x;
        transform.SetLocalScale(scale);
    }
    // The shorter list sets the limit, so child images without a matching entry keep their
    // picture.
    for (std::size_t i = 0; i < _childImages.size() && i < sprites.ChildSprites().size(); ++i)
        _childImages[i]->SetSprites(sprites.ChildSprites()[i].sprites);
}

void MovingImageAgent::SetAlpha(float alpha) {
    if (_image == nullptr) return;
    engine::Color color = _image->GetColor();
    color.a = alpha;
    _image->SetColor(color);
}

}  // namespace kor
