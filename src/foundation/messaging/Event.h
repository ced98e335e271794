// A multicast callback: the event members of the game's classes. Handlers run in the order they
// were added; invoking an event without handlers does nothing (a function event returns the default).
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/messaging/Callback.h"

namespace kor {

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Handler = Callback<R(Args...)>;

    void Add(Handler handler) {
        if (handler) _handlers.push_back(std::move(handler));
    }

    // Removes the last matching handler, as a delegate's removal does.
    void Remove(const Handler& handler) {
        auto it = std::find(_handlers.rbegin(), _handlers.rend(), handler);
        if (it != _handlers.rend()) _handlers.erase(std::next(it).base());
    }

    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Remove(handler);
        return *this;
    }

    bool Empty() const { return _handlers.empty(); }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }
    explicit operator bool() const { return !_handlers.empty(); }

    // Calls every handler on a snapshot, so handlers may add or remove handlers while it runs.
    void Invoke(Args... args) const
        requires std::is_void_v<R>
    {
        if (_handlers.empty()) return;
        auto snapshot = _handlers;
        for (const auto& handler : snapshot) handler(args...);
    }

    // Returns the result of the last handler, or `defaultValue` when none is attached.
    template <class D = R>
        requires(!std::is_void_v<D>)
    D Invoke(Args... args, std::type_identity_t<D> defaultValue) const {
        if (_handlers.empty()) return defaultValue;
        auto snapshot = _handlers;
        D result = defaultValue;
        for (const auto& handler : snapshot) result = handler(args...);
        return result;
    }

private:
    std::vector<Handler> _handlers;
};

}  // namespace kor
