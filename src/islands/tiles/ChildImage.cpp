/*
 * Passes each operation on a part to its interface image or, for frames and pausing, to its
 * animation. Missing components are skipped, so a part without an animation is a still picture.
 */
#include "islands/tiles/ChildImage.h"

#include "engine/core/GameObject.h"

namespace kor {

void ChildImage::SetSprites(const Sprites& sprites) {
    // The animation takes precedence and gets the whole list. A still image takes the first
    // sprite, and an empty list clears it.
    if (_animatedSpriteImage != nullptr) _animatedSpriteImage->ReplaceSprites(sprites);
    else if (_image != nullptr) _image->SetSprite(sprites.empty() ? nullptr : sprites.front());
}

void ChildImage::SetMaterial(const engine::Material* material) {
    if (_image != nullptr) _image->SetMaterial(material);
}

void ChildImage::SetColor(engine::Color color) {
    if (_image != nullptr) _image->SetColor(color);
}

void ChildImage::SetHidden(bool hidden) {
    if (_image != nullptr) _image->SetEnabled(!hidden);
}

void ChildImage::SetPaused(bool paused) {
    if (_animatedSpriteImage == nullptr) return;
    // With no frames there is nothing to resume, so the animation is left as it is.
    if (paused) _animatedSpriteImage->Pause();
    else if (!_animatedSpriteImage->GetSprites().empty()) _animatedSpriteImage->Play();
}

ChildRenderer& ChildImage::CloneUnder(engine::Transform& parent, engine::Vector3 localPosition) const {
    engine::GameObject& object = engine::GameObject::Create(Name(), parent);
    object.GetTransform().SetLocalPosition(localPosition);
    auto& image = object.AddComponent<engine::Image>();
    // Sprite and colour are carried over; material and hidden state are not.
    if (_image != nullptr) {
        image.SetSprite(_image->GetSprite());
        image.SetColor(_image->GetColor());
    }
    AnimatedSpriteImage* animation = nullptr;
    if (_animatedSpriteImage != nullptr) {
        animation = &object.AddComponent<AnimatedSpriteImage>(&image);
        animation->ReplaceSprites(_animatedSpriteImage->GetSprites());
    }
    ChildImage& copy = object.AddComponent<ChildImage>(&image, animation);
    copy.SetCanCopy(CanCopy());
    return copy;
}

}  // namespace kor
