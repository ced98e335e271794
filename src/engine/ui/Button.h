// A pressable button: put it on an interface graphic (usually an image) and a pointer click on that
// graphic raises OnClick while the button is interactable (itself and its canvas groups) and its
// object active. Only a click of the left button or a finger counts. OnClick's listeners run in the
// order they were added; a listener may add or remove listeners or destroy the button. Its look
// follows its state (normal, highlighted, pressed, disabled) as every Selectable's does.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/events/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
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

    ButtonClickedEvent& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    ButtonClickedEvent _onClick;
};

}  // namespace engine
