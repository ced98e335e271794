// Base of the persisted state objects whose single values other parts follow (the game state and the
// statistics). It holds the state's own sub-dictionary of the save tree and raises one generic
// notification for every stored value a setter writes, naming the value by its storage key and
// carrying the old and the new value. Setters raise it on every call, also when the value did not
// change: listeners that care about real changes compare the two values.
//
// Main thread only; callbacks run synchronously inside the setter, after the value is stored.
#pragma once

#include <string_view>

#include "economy/state/StateValue.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class AbstractState {
public:
    using ValueChangedHandler =
        Callback<void(std::string_view key, const StateValue& oldValue, const StateValue& newValue)>;
    using AnyValueChangedHandler = Callback<void()>;

    AbstractState(const AbstractState&) = delete;
    AbstractState& operator=(const AbstractState&) = delete;

    // Raised after a stored value changed.
    Event<void(std::string_view key, const StateValue& oldValue, const StateValue& newValue)> ValueChangedEvent;
    // Raised after ValueChangedEvent.
    Event<void()> AnyValueChangedEvent;

protected:
    // `storage` is a view of the state's dictionary in the save tree (not a copy).
    explicit AbstractState(StorageDictionary storage) : _storage(std::move(storage)) {}
    ~AbstractState() = default;

    // Reports one change. The two values are separate objects made by the setter; passing one and
    // the same object reports nothing.
    void OnValueChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue);
    void FireValueChangedHandler(std::string_view key, const StateValue& oldValue, const StateValue& newValue);
    void FireAnyValueChangedEvent();

    StorageDictionary _storage;
};

}  // namespace kor
