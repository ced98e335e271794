// A multicast callback: the event members of the game's classes. Handlers run in the order they
// were added; invoking an event without handlers does nothing (a function event returns the default).
#pragma once

#include <algorithm>
#include <array>
#include <memory>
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

    Event() = default;
    // A copy gets handlers of its own: removing one from the copy leaves the original untouched.
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) {
            DetachAll();
            CopyFrom(other);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            DetachAll();
            _handlers = std::move(other._handlers);
        }
        return *this;
    }
    ~Event() { DetachAll(); }

    void Add(Handler handler) {
        if (handler) _handlers.push_back(std::make_shared<Entry>(Entry{std::move(handler), false}));
    }

    // Removes the last matching handler, as a delegate's removal does.
    void Remove(const Handler& handler) {
        auto it = std::find_if(_handlers.rbegin(), _handlers.rend(),
                               [&](const std::shared_ptr<Entry>& entry) { return entry->handler == handler; });
        if (it == _handlers.rend()) return;
        (*it)->removed = true;
        _handlers.erase(std::next(it).base());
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
    void Clear() { DetachAll(); }
    explicit operator bool() const { return !_handlers.empty(); }

    // Calls the handlers attached when the call began, in order. A handler added meanwhile waits for
    // the next call; a handler removed meanwhile (its owner may be gone) is skipped.
    void Invoke(Args... args) const
        requires std::is_void_v<R>
    {
        ForEachInSnapshot([&](Handler& handler) { handler(args...); });
    }

    // Returns the result of the last handler called, or `defaultValue` when none is attached.
    template <class D = R>
        requires(!std::is_void_v<D>)
    D Invoke(Args... args, std::type_identity_t<D> defaultValue) const {
        D result = defaultValue;
        ForEachInSnapshot([&](Handler& handler) { result = handler(args...); });
        return result;
    }

private:
    // Shared with the snapshots of calls under way, which read the removed mark.
    struct Entry {
        Handler handler;
        bool removed;
    };

    // Most events have a handful of handlers and fire every frame: their snapshot lives on the stack,
    // so a call allocates nothing; only a longer list is copied to the heap.
    static constexpr std::size_t InlineSnapshot = 8;

    template <class F>
    void ForEachInSnapshot(F&& call) const {
        const std::size_t count = _handlers.size();
        if (count == 0) return;
        if (count <= InlineSnapshot) {
            std::array<std::shared_ptr<Entry>, InlineSnapshot> snapshot;
            std::copy(_handlers.begin(), _handlers.end(), snapshot.begin());
            for (std::size_t i = 0; i < count; ++i) {
                if (!snapshot[i]->removed) call(snapshot[i]->handler);
            }
            return;
        }
        const std::vector<std::shared_ptr<Entry>> snapshot = _handlers;
        for (const auto& entry : snapshot) {
            if (!entry->removed) call(entry->handler);
        }
    }

    void CopyFrom(const Event& other) {
        _handlers.reserve(other._handlers.size());
        for (const auto& entry : other._handlers) _handlers.push_back(std::make_shared<Entry>(Entry{entry->handler, false}));
    }
    void DetachAll() {
        for (const auto& entry : _handlers) entry->removed = true;
        _handlers.clear();
    }

    std::vector<std::shared_ptr<Entry>> _handlers;
};

}  // namespace kor
