// A part of a sprite set shown by an interface image (moving pictures drawn in the interface): the
// same operations as a scene part, on the image: the material is the image's, and the colour tints the
// image itself.
#pragma once

#include "engine/ui/Image.h"
#include "islands/tiles/ChildRenderer.h"
#include "presentation/tweening/AnimatedSpriteImage.h"

namespace kor {

class ChildImage : public ChildRenderer {
public:
    // The image and the animation are components of the same object (not owned); the animation may
    // be null.
    ChildImage(engine::Image* image, AnimatedSpriteImage* animatedSpriteImage)
        : _image(image), _animatedSpriteImage(animatedSpriteImage) {}

    engine::Image* Image() const { return _image; }
    AnimatedSpriteImage* AnimatedSprite() const { return _animatedSpriteImage; }

    void SetSprites(const Sprites& sprites) override;
    void SetMaterial(const engine::Material* material) override;
    void SetColor(engine::Color color) override;
    void SetHidden(bool hidden) override;
    void SetPaused(bool paused) override;
    ChildRenderer& CloneUnder(engine::Transform& parent, engine::Vector3 localPosition) const override;

private:
    engine::Image* _image;                      // not owned
    AnimatedSpriteImage* _animatedSpriteImage;  // not owned
};

}  // namespace kor
