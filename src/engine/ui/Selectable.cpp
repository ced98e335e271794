/*
 * Turns pointer flags, the interactable flag and canvas groups into one selection state and shows
 * it on the target graphic. Events change a flag and then call EvaluateAndTransition, which
 * computes the state and calls DoStateTransition if it differs from the one shown. Setters that
 * alter the look clear _stateShown first, which forces a redraw in an unchanged state. The normal
 * sprite is remembered because a swap overwrites it on the image.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/events/PointerEventData.h"

namespace engine {

Selectable::Selectable() = default;

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

// The order matters: SwapsSprites reads _transition, so the old look has to be undone before the
// new transition is stored, and the normal sprite is picked up after that.
void Selectable::SetTransition(SelectableTransition transition) {
    // The old transition's look goes: tint back to white, sprite back to the normal one.
    if (Graphic* graphic = _targetGraphic.Get()) {
        graphic->SetStateTint(Color::White());
        if (auto* image = dynamic_cast<Image*>(graphic); image != nullptr && SwapsSprites()) image->SetSprite(_normalSprite);
    }
    _transition = transition;
    if (auto* image = dynamic_cast<Image*>(_targetGraphic.Get()); image != nullptr && SwapsSprites())
        _normalSprite = image->GetSprite();
    // Without this, EvaluateAndTransition would return early, since the state itself has not
    // changed.
    _stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    auto* image = dynamic_cast<Image*>(graphic);
    // A graphic that is not an Image has no sprite to go back to; tints still work on it.
    _normalSprite = image != nullptr ? image->GetSprite() : nullptr;
    _stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    _stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::SetSpriteState(const SpriteState& sprites) {
    _spriteState = sprites;
    _stateShown = false;
    EvaluateAndTransition(true);
}

void Selectable::Awake() {
    // The control's own image is its target unless one is given.
    if (!_targetGraphic) {
        if (Graphic* own = GetComponent<Graphic>()) SetTargetGraphic(own);
    }
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

// Forgets the pointer, so a control disabled while hovered or held does not come back highlighted
// or pressed.
void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
}

void Selectable::Update() {
    // Canvas groups change without telling their controls: a look each frame catches them.
    if (ComputeState() != _state) EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    // _pointerDown stays set: a held control looks normal while the pointer is outside and pressed
    // again when it returns before release.
    _pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    _pointerDown = true;
    // A finger is over what it presses even without a hover before.
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    _pointerDown = false;
    EvaluateAndTransition(false);
}

// The order is the priority: disabled wins over the pointer flags, and pressed needs the pointer
// both down and inside.
SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown && _pointerInside) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    const SelectionState state = ComputeState();
    // Holds for instant calls too: the flag is just passed on and does not force a redraw.
    if (_stateShown && state == _state) return;
    // Leaving the normal state: the image's sprite now is the normal one (it may have been set
    // after the image was given).
    if (SwapsSprites() && _stateShown && _state == SelectionState::Normal) {
        if (auto* image = dynamic_cast<Image*>(_targetGraphic.Get())) _normalSprite = image->GetSprite();
    }
    _state = state;
    _stateShown = true;
    DoStateTransition(state, instant);
}

// The instant flag is ignored here, so tint and sprite change at once; overrides still receive it.
void Selectable::DoStateTransition(SelectionState state, bool) {
    Graphic* graphic = _targetGraphic.Get();
    if (graphic == nullptr) return;
    if (_transition == SelectableTransition::ColorTint || _transition == SelectableTransition::ColorTintAndSpriteSwap) {
        Color tint = _colors.NormalColor;
        if (state == SelectionState::Highlighted) tint = _colors.HighlightedColor;
        if (state == SelectionState::Pressed) tint = _colors.PressedColor;
        if (state == SelectionState::Disabled) tint = _colors.DisabledColor;
        // Scales alpha as well as colour: a multiplier of 2 turns the default disabled alpha of
        // 0.5 into 1.
        const float m = _colors.ColorMultiplier;
        graphic->SetStateTint({tint.r * m, tint.g * m, tint.b * m, tint.a * m});
    }
    if (SwapsSprites()) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (image == nullptr) return;
        const Sprite* sprite = _normalSprite;
        if (state == SelectionState::Highlighted) sprite = _spriteState.HighlightedSprite;
        if (state == SelectionState::Pressed) sprite = _spriteState.PressedSprite;
        if (state == SelectionState::Disabled) sprite = _spriteState.DisabledSprite;
        // A state without a sprite of its own shows the normal one, so the previous state's sprite
        // does not linger.
        image->SetSprite(sprite != nullptr ? sprite : _normalSprite);
    }
}

}  // namespace engine
