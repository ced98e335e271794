/*
 * Turns a button's interactable state into changes of sprite, material, colour, style or
 * animation. The base class subscribes to the button's event and sends each reported state to one
 * of two virtual hooks; the subclasses below implement that pair for one target each. The same
 * hooks also run without an event, on enabling and when a button is assigned to an active
 * component. A subclass therefore needs its Setup or SetTweener call before SetInteractableButton,
 * or the first look is applied without its target and values.
 */
#include "presentation/widgets/InteractableButtonComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/MaterialAssetCollection.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

void InteractableButtonComponent::SetInteractableButton(InteractableButton* button) {
    // The old subscription goes before the handle is overwritten, since the handle is the only way
    // back to that button. Assigning the same button twice thus removes and re-adds the callback,
    // leaving one subscription. Passing null just detaches and leaves the last look in place.
    if (InteractableButton* old = _interactableButton.Get())
        old->InteractableChangedEvent -= Callback<void(bool)>::Bind(this, &InteractableButtonComponent::OnInteractableChanged);
    _interactableButton = button;
    if (button != nullptr) {
        button->InteractableChangedEvent += Callback<void(bool)>::Bind(this, &InteractableButtonComponent::OnInteractableChanged);
        // An inactive component waits for OnEnable to show the state.
        if (IsActiveAndEnabled()) ShowCurrentState();
    }
}

void InteractableButtonComponent::OnEnable() { ShowCurrentState(); }

// Disabling keeps the subscription, so it must end here, or the button would hold a callback bound
// to a destroyed component. The handle is null if the button went first.
void InteractableButtonComponent::OnDestroy() {
    if (InteractableButton* button = _interactableButton.Get())
        button->InteractableChangedEvent -= Callback<void(bool)>::Bind(this, &InteractableButtonComponent::OnInteractableChanged);
}

void InteractableButtonComponent::ShowCurrentState() {
    InteractableButton* button = _interactableButton.Get();
    if (button == nullptr) return;
    OnInteractableChanged(button->IsInteractable());
}

void InteractableButtonComponent::OnInteractableChanged(bool interactable) {
    if (interactable) {
        OnInteractable();
    } else {
        OnNonInteractable();
    }
}

void InteractableButtonImage::Setup(engine::Image* image, const engine::Sprite* enabledImage,
                                    const engine::Sprite* disabledImage) {
    _image = image;
    // The sprites are kept as plain pointers, so they must outlive this component. Storing them
    // redraws nothing; they appear at the next state report or enable.
    _enabledImage = enabledImage;
    _disabledImage = disabledImage;
}

void InteractableButtonImage::OnInteractable() {
    // An unset or vanished target makes the reaction do nothing; the other subclasses guard theirs
    // likewise.
    if (engine::Image* image = _image.Get()) image->SetSprite(_enabledImage);
}

void InteractableButtonImage::OnNonInteractable() {
    if (engine::Image* image = _image.Get()) image->SetSprite(_disabledImage);
}

void InteractableButtonMaterial::Setup(engine::Graphic* graphic, const engine::Material* enabledMaterial,
                                       const engine::Material* disabledMaterial) {
    _graphic = graphic;
    _enabledMaterial = enabledMaterial;
    _disabledMaterial = disabledMaterial;
}

InteractableButtonMaterial& InteractableButtonMaterial::GreyWhenDisabled(InteractableButton& button,
                                                                         engine::Graphic& graphic) {
    auto& component = button.GetGameObject().AddComponent<InteractableButtonMaterial>();
    component.Setup(&graphic, nullptr, nullptr);
    // Must be set before the button is assigned, because that call can apply a material at once
    // and would otherwise use the two null pointers given to Setup.
    component._fromCollection = true;
    component.SetInteractableButton(&button);
    return component;
}

void InteractableButtonMaterial::OnInteractable() {
    if (engine::Graphic* graphic = _graphic.Get())
        graphic->SetMaterial(_fromCollection ? MaterialAssetCollection::Find(MaterialType::UIClip) : _enabledMaterial);
}

void InteractableButtonMaterial::OnNonInteractable() {
    if (engine::Graphic* graphic = _graphic.Get())
        graphic->SetMaterial(_fromCollection ? MaterialAssetCollection::Find(MaterialType::UIClipGreyscale)
                                             : _disabledMaterial);
}

void InteractableButtonText::Setup(engine::Text* text, engine::Color enabledColor, engine::Color disabledColor) {
    _text = text;
    _enabledColor = enabledColor;
    _disabledColor = disabledColor;
}

void InteractableButtonText::OnInteractable() {
    if (engine::Text* text = _text.Get()) text->SetColor(_enabledColor);
}

void InteractableButtonText::OnNonInteractable() {
    if (engine::Text* text = _text.Get()) text->SetColor(_disabledColor);
}

void InteractableButtonTextShadow::Setup(engine::Shadow* shadow, engine::Color enabledColor, engine::Color disabledColor) {
    _shadow = shadow;
    _enabledColor = enabledColor;
    _disabledColor = disabledColor;
}

void InteractableButtonTextShadow::OnInteractable() {
    if (engine::Shadow* shadow = _shadow.Get()) shadow->SetEffectColor(_enabledColor);
}

void InteractableButtonTextShadow::OnNonInteractable() {
    if (engine::Shadow* shadow = _shadow.Get()) shadow->SetEffectColor(_disabledColor);
}

void InteractableButtonStyle::Setup(ButtonStyleView* buttonStyle, ButtonStyleType enabledStyle,
                                    ButtonStyleType disabledStyle) {
    _buttonStyle = buttonStyle;
    _enabledStyle = enabledStyle;
    _disabledStyle = disabledStyle;
}

void InteractableButtonStyle::OnInteractable() {
    if (ButtonStyleView* style = _buttonStyle.Get()) style->ApplyStyle(_enabledStyle);
}

void InteractableButtonStyle::OnNonInteractable() {
    if (ButtonStyleView* style = _buttonStyle.Get()) style->ApplyStyle(_disabledStyle);
}

void InteractableButtonTweener::SetTweener(tweening::Tweener* tweener) { _tweener = tweener; }

void InteractableButtonTweener::OnInteractable() {
    // The state can be reported again without having changed, for example on re-enabling, and Play
    // on a running tweener logs a warning.
    if (tweening::Tweener* tweener = _tweener.Get(); tweener != nullptr && !tweener->IsPlaying()) tweener->Play();
}

void InteractableButtonTweener::OnNonInteractable() {
    // Stop leaves the tracks at their current values, so the look freezes mid-animation; the next
    // Play starts again from time 0.
    if (tweening::Tweener* tweener = _tweener.Get(); tweener != nullptr && tweener->IsPlaying()) tweener->Stop();
}

}  // namespace kor
