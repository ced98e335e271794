// A pressable button: put it on an interface graphic (usually an image) and a pointer click on that
// graphic raises OnClick while the button is interactable (itself and its canvas groups) and its
// object active. Only a click of the left button or a finger counts. OnClick's listeners run in the
// order they were added; a listener may add or remove listeners or destroy the button.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Button : public Component, public IPointerClickHandler {
public:
    using ClickHandler = std::function<void()>;

    // The listeners of a button's click.
    class ButtonClickedEvent {
    public:
        // Returns the listener's id for RemoveListener.
        int AddListener(ClickHandler handler);
        void RemoveListener(int id);
        void RemoveAllListeners() { _listeners.clear(); }
        std::size_t ListenerCount() const { return _listeners.size(); }
        // Calls every listener added before the call started and not removed since.
        void Invoke();

    private:
        std::vector<std::pair<int, ClickHandler>> _listeners;
        int _nextId = 1;
    };

    Button();

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable itself, allowed by its canvas groups, and active and enabled.
    bool IsInteractable() const;

    ButtonClickedEvent& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    bool _interactable = true;
    ButtonClickedEvent _onClick;
};

}  // namespace engine
