/*
 * Both kinds report half a sprite's size as their extents and do their one-time setup in
 * Initialize, by a random scale or by starting an animation. Each holds its image through a handle
 * and gives zero extents or does nothing when the handle is empty.
 */
#include "presentation/tweening/FlutteringImage.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace kor {

// A sprite of 200 by 100 gives (100, 50, 0), whatever scale Initialize picked.
engine::Vector3 ScaleFlutteringImage::Extents() const {
    const engine::Image* image = _image.Get();
    const engine::Sprite* sprite = image != nullptr ? image->GetSprite() : nullptr;
    if (sprite == nullptr) return {};
    return {sprite->Size().x / 2, sprite->Size().y / 2, 0};
}

void ScaleFlutteringImage::Initialize() {
    // One draw serves both axes, so the image keeps its proportions.
    const float s = engine::Random::Range(_minScale, _maxScale);
    GetTransform().SetLocalScale({s, s, 1});
}

// The copy starts with this component's handle, which still refers to the template's image until
// RemapReferences replaces it.
engine::Component* ScaleFlutteringImage::CloneTo(engine::GameObject& target) const {
    return &target.AddComponent<ScaleFlutteringImage>(*this);
}

void ScaleFlutteringImage::RemapReferences(const engine::CloneMap& map) { _image = map.Remap(_image); }

// Only the first frame counts, so the extents stay the same while the animation steps through
// frames of other sizes.
engine::Vector3 AnimatedFlutteringImage::Extents() const {
    const AnimatedSpriteImage* animation = _animatedImage.Get();
    if (animation == nullptr || animation->GetSprites().empty() || animation->GetSprites().front() == nullptr) return {};
    const engine::Sprite* first = animation->GetSprites().front();
    return {first->Size().x / 2, first->Size().y / 2, 0};
}

void AnimatedFlutteringImage::Initialize() {
    if (AnimatedSpriteImage* animation = _animatedImage.Get()) animation->Play();
}

engine::Component* AnimatedFlutteringImage::CloneTo(engine::GameObject& target) const {
    return &target.AddComponent<AnimatedFlutteringImage>(*this);
}

void AnimatedFlutteringImage::RemapReferences(const engine::CloneMap& map) { _animatedImage = map.Remap(_animatedImage); }

}  // namespace kor
