// Reactions to an interactable button's state, one aspect of its look each: a sprite, a label
// colour, a material (a disabled button drawn in greyscale), a looping animation that runs only while the button can be pressed. Each follows its
// button's InteractableChangedEvent from the moment it is given the button until it is destroyed,
// and shows the button's current state whenever it is enabled (so it is right even after missing
// events while disabled).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Shadow.h"
#include "presentation/MaterialType.h"
#include "presentation/widgets/styles/ButtonStyleView.h"
#include "presentation/widgets/InteractableButton.h"

namespace engine {
class Graphic;
class Image;
class Material;
class Shadow;
class Sprite;
class Text;
}  // namespace engine

namespace kor {

namespace tweening {
class Tweener;
}

class InteractableButtonComponent : public engine::Component {
public:
    // The button to follow (not owned); replaces an earlier one.
    void SetInteractableButton(InteractableButton* button);
    InteractableButton* GetInteractableButton() const { return _interactableButton.Get(); }

protected:
    InteractableButtonComponent() { SetReceivesFrameCalls(false); }

    void OnEnable() override;
    void OnDestroy() override;

    virtual void OnInteractable() = 0;
    virtual void OnNonInteractable() = 0;

private:
    void OnInteractableChanged(bool interactable);
    void ShowCurrentState();

    engine::Handle<InteractableButton> _interactableButton;
};

// The image shows one sprite while the button is interactable, another while it is not.
class InteractableButtonImage final : public InteractableButtonComponent {
public:
    void Setup(engine::Image* image, const engine::Sprite* enabledImage, const engine::Sprite* disabledImage);

protected:
    void OnInteractable() override;
    void OnNonInteractable() override;

private:
    engine::Handle<engine::Image> _image;
    const engine::Sprite* _enabledImage = nullptr;
    const engine::Sprite* _disabledImage = nullptr;
};

// The graphic (an image or a label) is drawn with one material or the other: typically its normal
// look and, while the button cannot be pressed, greyscale. The materials are not owned (the material
// collection's); none draws tinted.
class InteractableButtonMaterial final : public InteractableButtonComponent {
public:
    void Setup(engine::Graphic* graphic, const engine::Material* enabledMaterial, const engine::Material* disabledMaterial);
    // The game's usual pairing on the button's object: the graphic in its normal interface material
    // while the button can be pressed, in greyscale while it cannot (materials of the registered
    // material collection; none without one, which draws tinted). Both are clipped by masks, so a
    // button in a scrolling list leaves sight with its row.
    static InteractableButtonMaterial& GreyWhenDisabled(InteractableButton& button, engine::Graphic& graphic);

protected:
    void OnInteractable() override;
    void OnNonInteractable() override;

private:
    engine::Handle<engine::Graphic> _graphic;
    const engine::Material* _enabledMaterial = nullptr;
    const engine::Material* _disabledMaterial = nullptr;
    // Made by GreyWhenDisabled: the materials are looked up when the state changes, so the button
    // may be built before the collection.
    bool _fromCollection = false;
};

// The label takes one colour or the other.
class InteractableButtonText final : public InteractableButtonComponent {
public:
    void Setup(engine::Text* text, engine::Color enabledColor, engine::Color disabledColor);

protected:
    void OnInteractable() override;
    void OnNonInteractable() override;

private:
    engine::Handle<engine::Text> _text;
    engine::Color _enabledColor;
    engine::Color _disabledColor;
};

// The label's shadow (or outline) takes one effect colour or the other.
class InteractableButtonTextShadow final : public InteractableButtonComponent {
public:
    void Setup(engine::Shadow* shadow, engine::Color enabledColor, engine::Color disabledColor);

protected:
    void OnInteractable() override;
    void OnNonInteractable() override;

private:
    engine::Handle<engine::Shadow> _shadow;
    engine::Color _enabledColor;
    engine::Color _disabledColor;
};

// The button takes one named style or the other.
class InteractableButtonStyle final : public InteractableButtonComponent {
public:
    void Setup(ButtonStyleView* buttonStyle, ButtonStyleType enabledStyle, ButtonStyleType disabledStyle);

protected:
    void OnInteractable() override;
    void OnNonInteractable() override;

private:
    engine::Handle<ButtonStyleView> _buttonStyle;
    ButtonStyleType _enabledStyle{};
    ButtonStyleType _disabledStyle{};
};

// A looping animation that plays while the button can be pressed (not restarted when it plays).
class InteractableButtonTweener final : public InteractableButtonComponent {
public:
    void SetTweener(tweening::Tweener* tweener);

protected:
    void OnInteractable() override;
    void OnNonInteractable() override;

private:
    engine::Handle<tweening::Tweener> _tweener;
};

}  // namespace kor
