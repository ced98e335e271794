// A button that reports every change of its interactable state: the small components beside it
// (InteractableButtonComponent) each change one aspect of its look when it becomes interactable or
// not, so a button combines as many reactions as its design needs.
#pragma once

#include "engine/ui/Button.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"

namespace kor {

class InteractableButton final : public engine::Button {
public:
    using InteractableChangedEventHandler = Callback<void(bool interactable)>;

    // Raised with the new state whenever a state transition finds it changed.
    Event<void(bool)> InteractableChangedEvent;
    void FireInteractableChangedEvent(bool interactable) { InteractableChangedEvent.Invoke(interactable); }

protected:
    void Awake() override;
    // The ordinary transition, then the event when the interactable state changed.
    void DoStateTransition(engine::SelectionState state, bool instant) override;

private:
    bool _wasInteractable = true;
};

}  // namespace kor
