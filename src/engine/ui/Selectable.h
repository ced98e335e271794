// Base of the controls a pointer works (buttons, toggles): whether it is interactable, and its
// visual state (normal, highlighted while a pointer is over it, pressed while a pointer holds it
// down, disabled when it is not interactable itself or by its canvas groups) shown on a target
// graphic by a colour tint, a sprite swap or both (a pressed picture over the tints). The state is worked out again whenever the pointer
// enters, leaves, presses or releases, when the interactable flag changes, and each frame (so a
// canvas group switched elsewhere shows at once). Derived controls may hook DoStateTransition.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/events/EventHandlers.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

enum class SelectableTransition { None, ColorTint, SpriteSwap, ColorTintAndSpriteSwap };

// The tints of the four states, multiplied into the target graphic's colour.
struct ColorBlock {
    Color NormalColor{1, 1, 1, 1};
    Color HighlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float ColorMultiplier = 1;
};

// The sprites of the non-normal states (normal: the sprite the target image had when it was given).
struct SpriteState {
    const Sprite* HighlightedSprite = nullptr;
    const Sprite* PressedSprite = nullptr;
    const Sprite* DisabledSprite = nullptr;
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself, allowed by its canvas groups, and active and enabled.
    bool IsInteractable() const;

    SelectableTransition Transition() const { return _transition; }
    void SetTransition(SelectableTransition transition);
    // The graphic the state shows on (usually the control's own image); not owned.
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& SpriteStates() const { return _spriteState; }
    void SetSpriteState(const SpriteState& sprites);

    SelectionState CurrentSelectionState() const { return _state; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    Selectable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows the state on the target graphic (tint or sprite); runs on every change of state.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    bool SwapsSprites() const {
        return _transition == SelectableTransition::SpriteSwap ||
               _transition == SelectableTransition::ColorTintAndSpriteSwap;
    }
    SelectionState ComputeState() const;
    void EvaluateAndTransition(bool instant);

    bool _interactable = true;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    Handle<Graphic> _targetGraphic;
    const Sprite* _normalSprite = nullptr;
    ColorBlock _colors;
    SpriteState _spriteState;
    SelectionState _state = SelectionState::Normal;
    bool _stateShown = false;
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace engine
