// The handle of a routine running on a component (what StartCoroutine returns). It does not own the
// routine; it can stop it or tell whether it still runs, and a routine can yield it to wait for it.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
struct CoroutineEntry;
class World;
}  // namespace detail

class Coroutine {
public:
    Coroutine() = default;

    // True while the routine has neither ended nor been stopped (also with its host).
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    // It ended (or was stopped) in a frame before `frame`, or never ran: what a routine waiting for
    // it checks, so that the waiter resumes in the frame after the end whatever their order.
    bool HasEndedBefore(std::int64_t frame) const;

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
