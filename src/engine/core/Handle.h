// A weak reference to an engine object (game object or component). It turns null once the engine has
// destroyed the object, which is how "an object the engine has destroyed counts as none" is written:
//   engine::Handle<Popup> popup = ...;  if (popup) popup->Close();
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Thrown when a dead handle is dereferenced; the frame logs it like any uncaught exception.
class MissingReferenceException : public std::logic_error {
public:
    MissingReferenceException() : std::logic_error("The object of this handle has been destroyed") {}
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target != nullptr && target->IsAlive()) {
            _flag = static_cast<const Object*>(target)->LifeFlag();
            _target = target;
        }
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Handle(const Handle<U>& other) : _flag(other._flag), _target(other._target) {}

    // The object, or nullptr once it has been destroyed.
    T* Get() const { return _flag && _flag->alive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (target == nullptr) throw MissingReferenceException();
        return *target;
    }

    void Reset() {
        _flag.reset();
        _target = nullptr;
    }

    // Handles compare by the object they still point to: two dead handles are equal (both none).
    template <class U>
    bool operator==(const Handle<U>& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class U>
    friend class Handle;
    std::shared_ptr<const detail::LifeFlag> _flag;
    T* _target = nullptr;
};

// Checked downcast of a handle (an empty handle when the object is of another type or gone).
template <class T, class U>
Handle<T> HandleCast(const Handle<U>& handle) {
    return Handle<T>(dynamic_cast<T*>(handle.Get()));
}

}  // namespace engine
