/*
 * Connects the frame animation to its two outputs, a scene sprite renderer and a UI image; a
 * missing target is warned about on awakening and then ignored at each update.
 */
#include "presentation/tweening/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "presentation/tweening/AnimatedSpriteImage.h"

namespace kor {

void AnimatedSprite::Awake() {
    if (_spriteRenderer == nullptr) engine::Log::Warning("Did you forget to link the SpriteRenderer for '" + Name() + "'?");
}

void AnimatedSprite::UpdateSprite(const engine::Sprite* sprite) {
    if (_spriteRenderer != nullptr) _spriteRenderer->SetSprite(sprite);
}

void AnimatedSpriteImage::Awake() {
    if (_image == nullptr) engine::Log::Warning("Did you forget to link the Image for '" + Name() + "'?");
}

engine::Component* AnimatedSpriteImage::CloneTo(engine::GameObject& target) const {
    return &target.AddComponent<AnimatedSpriteImage>(*this);
}

void AnimatedSpriteImage::RemapReferences(const engine::CloneMap& map) { _image = map.Remap(_image); }

void AnimatedSpriteImage::UpdateSprite(const engine::Sprite* sprite) {
    if (_image == nullptr) return;
    _image->SetSprite(sprite);
    // A null sprite hides the image, and the next real sprite shows it again.
    _image->SetEnabled(sprite != nullptr);
}

}  // namespace kor
