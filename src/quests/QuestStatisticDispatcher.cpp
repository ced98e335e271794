/*
 * Routes each value change of one state object to the counters registered under the changed key.
 * The constructor attaches a single handler to the state and the destructor detaches it, so the
 * state must still exist then. Counters are held as plain pointers, and one must unsubscribe
 * before it is destroyed.
 */
#include "quests/QuestStatisticDispatcher.h"

#include <algorithm>

#include "quests/AbstractStateQuestProgressor.h"

namespace kor {

QuestStatisticDispatcher::QuestStatisticDispatcher(AbstractState& state)
    : _state(&state), _handler(AbstractState::ValueChangedHandler::Bind(this, &QuestStatisticDispatcher::OnValueChanged)) {
    _state->ValueChangedEvent += _handler;
}

QuestStatisticDispatcher::~QuestStatisticDispatcher() { _state->ValueChangedEvent -= _handler; }

void QuestStatisticDispatcher::Subscribe(AbstractStateQuestProgressor& progressor) {
    auto it = _subscribers.find(progressor.Key());
    if (it == _subscribers.end()) it = _subscribers.emplace(progressor.Key(), std::vector<AbstractStateQuestProgressor*>()).first;
    it->second.push_back(&progressor);
}

void QuestStatisticDispatcher::Unsubscribe(AbstractStateQuestProgressor& progressor) {
    auto it = _subscribers.find(progressor.Key());
    if (it == _subscribers.end()) return;
    std::vector<AbstractStateQuestProgressor*>& list = it->second;
    auto found = std::find(list.begin(), list.end(), &progressor);
    if (found == list.end()) return;
    // Erasing here would shift the list under the running loop: if A in [A, B, C] left during its
    // own call, B would slide to index 0 and be skipped. A null keeps the positions.
    if (_dispatchDepth > 0) {
        *found = nullptr;
        _hasBlanks = true;
        return;
    }
    list.erase(found);
    if (list.empty()) _subscribers.erase(it);
}

std::size_t QuestStatisticDispatcher::SubscriberCount() const {
    std::size_t count = 0;
    for (const auto& [key, list] : _subscribers)
        count += static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](auto* p) { return p != nullptr; }));
    return count;
}

void QuestStatisticDispatcher::OnValueChanged(std::string_view key, const StateValue& oldValue,
                                              const StateValue& newValue) {
    const auto it = _subscribers.find(key);
    if (it == _subscribers.end()) return;
    // A depth, not a flag, because a counter's reaction may change another value and re-enter;
    // only the outermost call compacts. Map entries stay in place until then, which keeps the
    // iterator valid.
    ++_dispatchDepth;
    // By index and read again each time: a counter joining meanwhile may move the list.
    for (std::size_t i = 0; i < it->second.size(); ++i) {
        if (AbstractStateQuestProgressor* progressor = it->second[i]) progressor->OnValueChanged(key, oldValue, newValue);
    }
    --_dispatchDepth;
    if (_dispatchDepth == 0 && _hasBlanks) Compact();
}

void QuestStatisticDispatcher::Compact() {
    _hasBlanks = false;
    for (auto it = _subscribers.begin(); it != _subscribers.end();) {
        std::erase(it->second, nullptr);
        // Keys left without counters are dropped too.
        it = it->second.empty() ? _subscribers.erase(it) : std::next(it);
    }
}

}  // namespace kor
