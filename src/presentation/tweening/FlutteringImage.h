// An image that drifts across a fluttering image system's rectangle (reward screens' backgrounds):
// a still one at a random size, or a frame animation.
// The system makes its instances from a template, calls Initialize once on each new one, and
// places and moves them by their extents (half their size in the rectangle's units).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "presentation/tweening/AnimatedSpriteImage.h"

namespace kor {

class FlutteringImage : public engine::Component {
public:
    // Half the image's width and height in the rectangle's units.
    virtual engine::Vector3 Extents() const = 0;
    // Called once on every new instance.
    virtual void Initialize() = 0;

protected:
    FlutteringImage() { SetReceivesFrameCalls(false); }
    FlutteringImage(const FlutteringImage&) = default;
};

// A still image at a random size between the two scales.
class ScaleFlutteringImage final : public FlutteringImage {
public:
    ScaleFlutteringImage() = default;
    ScaleFlutteringImage(const ScaleFlutteringImage&) = default;

    void SetImage(engine::Image* image) { _image = image; }
    void SetScales(float minScale, float maxScale) {
        _minScale = minScale;
        _maxScale = maxScale;
    }

    // Half the sprite's size in pixels (the random scale is not counted); zero without a sprite.
    engine::Vector3 Extents() const override;
    // A random scale s from the two bounds: the local scale becomes (s, s, 1).
    void Initialize() override;

    engine::Component* CloneTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Handle<engine::Image> _image;
    float _minScale = 0.6f;
    float _maxScale = 1.0f;
};

// A frame animation drifting across the rectangle; it plays from the moment it is made.
class AnimatedFlutteringImage final : public FlutteringImage {
public:
    AnimatedFlutteringImage() = default;
    AnimatedFlutteringImage(const AnimatedFlutteringImage&) = default;

    void SetAnimatedImage(AnimatedSpriteImage* animatedImage) { _animatedImage = animatedImage; }

    // Half the first frame's size in pixels; zero without frames.
    engine::Vector3 Extents() const override;
    // Sets the animation playing and shows its current frame.
    void Initialize() override;

    engine::Component* CloneTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Handle<AnimatedSpriteImage> _animatedImage;
};

}  // namespace kor
