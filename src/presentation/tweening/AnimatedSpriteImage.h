// A frame animation shown by an interface image; the image is shown exactly while it has a frame.
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "presentation/tweening/AnimatedSpriteBase.h"

namespace kor {

class AnimatedSpriteImage : public AnimatedSpriteBase {
public:
    // The image is not owned; null warns when awoken.
    explicit AnimatedSpriteImage(engine::Image* image = nullptr) : _image(image) {}
    AnimatedSpriteImage(const AnimatedSpriteImage&) = default;
    engine::Image* Image() const { return _image; }

    // Copies of a template (fluttering images) animate their own image.
    engine::Component* CloneTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void UpdateSprite(const engine::Sprite* sprite) override;

private:
    engine::Image* _image;  // not owned
};

}  // namespace kor
