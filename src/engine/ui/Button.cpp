#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"

namespace engine {

int Button::ButtonClickedEvent::AddListener(ClickHandler handler) {
    const int id = _nextId++;
    _listeners.emplace_back(id, std::move(handler));
    return id;
}

void Button::ButtonClickedEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Button::ButtonClickedEvent::Invoke() {
    // A snapshot of the ids: listeners added during the call wait for the next click, and one removed
    // by an earlier listener is skipped.
    std::vector<int> ids;
    ids.reserve(_listeners.size());
    for (const auto& entry : _listeners) ids.push_back(entry.first);
    for (const int id : ids) {
        const auto it = std::find_if(_listeners.begin(), _listeners.end(),
                                     [id](const auto& entry) { return entry.first == id; });
        if (it == _listeners.end()) continue;
        // A copy: the listener may remove itself (or everything) while it runs.
        const ClickHandler handler = it->second;
        if (handler) handler();
    }
}

Button::Button() = default;

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left || !IsInteractable()) return;
    _onClick.Invoke();
}

}  // namespace engine
