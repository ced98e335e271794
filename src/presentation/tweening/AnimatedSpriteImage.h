// A frame animation shown by an interface image; the image is shown exactly while it has a frame.
#pragma once

#include "engine/ui/Image.h"
#include "presentation/tweening/AnimatedSpriteBase.h"

namespace kor {

class AnimatedSpriteImage : public AnimatedSpriteBase {
public:
    // The image is not owned; null warns when awoken.
    explicit AnimatedSpriteImage(engine::Image* image = nullptr) : _image(image) {}
    engine::Image* Image() const { return _image; }

protected:
    void Awake() override;
    void UpdateSprite(const engine::Sprite* sprite) override;

private:
    engine::Image* _image;  // not owned
};

}  // namespace kor
