/*
 * Remembers the last interactable state and raises the event only when a transition finds a
 * different one.
 */
#include "presentation/widgets/InteractableButton.h"

namespace kor {

void InteractableButton::Awake() {
    _wasInteractable = IsInteractable();
    engine::Button::Awake();
}

void InteractableButton::DoStateTransition(engine::SelectionState state, bool instant) {
    engine::Button::DoStateTransition(state, instant);
    const bool interactable = IsInteractable();
    if (interactable == _wasInteractable) return;
    // Stored before the event, so a transition started by a handler compares with the new state.
    _wasInteractable = interactable;
    FireInteractableChangedEvent(interactable);
}

}  // namespace kor
