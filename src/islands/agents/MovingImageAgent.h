// A moving agent drawn by an interface image (with an optional frame animation and parts drawn by
// child images), for agents shown on an interface canvas such as the world map's airship.
#pragma once

#include <vector>

#include "islands/agents/MovingAgent.h"

namespace engine {
class Image;
}

namespace kor {

class AnimatedSpriteImage;
class ChildImage;

class MovingImageAgent : public MovingAgent {
public:
    // Template data (not owned; the animation may be null).
    void SetImages(engine::Image* image, AnimatedSpriteImage* animatedSpriteImage,
                   std::vector<ChildImage*> childImages = {}) {
        _image = image;
        _animatedSpriteImage = animatedSpriteImage;
        _childImages = std::move(childImages);
    }
    engine::Image* Image() const { return _image; }

protected:
    void SetSprites(const MovingAgentSprite& sprites) override;
    void SetAlpha(float alpha) override;

private:
    engine::Image* _image = nullptr;
    AnimatedSpriteImage* _animatedSpriteImage = nullptr;
    std::vector<ChildImage*> _childImages;
};

}  // namespace kor
