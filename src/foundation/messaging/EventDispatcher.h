// A type-keyed event bus for events that belong to no one object: handlers subscribe to an event
// type and receive every event dispatched as exactly that type. Main thread only.
#pragma once

#include <memory>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/messaging/Callback.h"

namespace kor {

class EventDispatcher {
public:
    template <class T>
    using EventHandler = Callback<void(const T&)>;

    // Subscribing a callback that is already subscribed keeps its one subscription, so it is never
    // called twice per event and one unsubscribe always ends it.
    template <class T>
    void Subscribe(EventHandler<T> callback) {
        if (!callback) return;
        const CallbackIdentity identity = callback.Identity();
        if (_lookupTable.contains(identity)) return;
        auto wrapper = std::make_shared<Wrapper>();
        wrapper->eventType = typeid(T);
        // The wrapper only ever sits in T's set, so the event it is handed is a T.
        wrapper->call = [callback = std::move(callback)](const void* event) {
            callback(*static_cast<const T*>(event));
        };
        _events[typeid(T)].push_back(wrapper);
        _lookupTable.emplace(identity, std::move(wrapper));
    }

    // A callback made anew for the same target and member function unsubscribes the original.
    template <class T>
    void Unsubscribe(const EventHandler<T>& callback) {
        auto found = _lookupTable.find(callback.Identity());
        if (found == _lookupTable.end()) return;
        auto set = _events.find(found->second->eventType);
        if (set != _events.end()) std::erase(set->second, found->second);
        found->second->unsubscribed = true;
        _lookupTable.erase(found);
    }

    // Keyed by the type named here, not the run-time type of `event`: handlers of a base or derived
    // type are not called. A handler that throws ends the dispatch and the error reaches the caller.
    // Handlers unsubscribed during the dispatch are not called any more; ones subscribed during it
    // wait for the next event.
    template <class T>
    void Invoke(const T& event) {
        auto set = _events.find(typeid(T));
        if (set == _events.end() || set->second.empty()) return;
        auto snapshot = set->second;
        for (const auto& wrapper : snapshot) {
            if (!wrapper->unsubscribed) wrapper->call(&event);
        }
    }

private:
    struct Wrapper {
        std::type_index eventType = typeid(void);
        std::function<void(const void*)> call;
        bool unsubscribed = false;
    };

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<Wrapper>>> _events;
    std::unordered_map<CallbackIdentity, std::shared_ptr<Wrapper>> _lookupTable;
};

}  // namespace kor
