// The handle of a routine running on a component (what StartCoroutine returns). It does not own the
// routine; it can stop it or tell whether it still runs, and a routine can yield it to wait for it.
#pragma once

#include <memory>

namespace engine {

namespace detail {
struct CoroutineEntry;
}

class Coroutine {
public:
    Coroutine() = default;

    // True while the routine has neither ended nor been stopped (also with its host).
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }

    bool operator==(const Coroutine& other) const {
        return !_entry.owner_before(other._entry) && !other._entry.owner_before(_entry);
    }

private:
    friend class detail::World;
    friend class Component;
    explicit Coroutine(std::weak_ptr<detail::CoroutineEntry> entry) : _entry(std::move(entry)) {}
    std::weak_ptr<detail::CoroutineEntry> _entry;
};

}  // namespace engine
