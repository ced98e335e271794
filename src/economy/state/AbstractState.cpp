/*
 * Passes a setter's change on to the two events, the detailed one before the plain one.
 */
#include "economy/state/AbstractState.h"

namespace kor {

void AbstractState::OnValueChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue) {
    // Compares addresses, not contents: two separate objects with equal values still raise both
    // events.
    if (&oldValue == &newValue) return;
    FireValueChangedHandler(key, oldValue, newValue);
}

void AbstractState::FireValueChangedHandler(std::string_view key, const StateValue& oldValue,
                                            const StateValue& newValue) {
    ValueChangedEvent.Invoke(key, oldValue, newValue);
    AnyValueChangedEvent.Invoke();
}

void AbstractState::FireAnyValueChangedEvent() { AnyValueChangedEvent.Invoke(); }

}  // namespace kor
