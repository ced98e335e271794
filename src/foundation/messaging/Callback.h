// A callable with an identity: callbacks bound to the same object and member function compare equal,
// so a subscriber can unsubscribe with a freshly made callback. Free callables get a unique identity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace kor {

namespace detail {
std::uint64_t NextCallbackId();
}

// What makes two callbacks the same callback: the bound target and member function, or for a free
// callable the id it was given when made. Hashable, so callbacks can key look-up tables.
struct CallbackIdentity {
    const void* target = nullptr;
    std::type_index methodType = typeid(void);
    unsigned char method[2 * sizeof(void*)] = {};
    std::uint64_t id = 0;

    bool operator==(const CallbackIdentity& other) const {
        return target == other.target && methodType == other.methodType &&
               std::memcmp(method, other.method, sizeof(method)) == 0 && id == other.id;
    }

    std::size_t Hash() const;
};

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;

    // A free callable (lambda, function object): equal only to copies of itself.
    template <class F,
              class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                       std::is_invocable_r_v<R, F&, Args...>>>
    Callback(F function)  // NOLINT: implicit on purpose, like a delegate conversion
        : _function(std::move(function)), _identity{nullptr, typeid(void), {}, detail::NextCallbackId()} {}

    // A member function bound to its target: equal to every callback for the same target and function.
    template <class T, class M>
    static Callback Bind(T* target, M method) {
        Callback callback;
        callback._function = [target, method](Args... args) -> R {
            return std::invoke(method, target, std::forward<Args>(args)...);
        };
        callback._identity.target = target;
        callback._identity.methodType = typeid(M);
        static_assert(sizeof(M) <= sizeof(callback._identity.method));
        std::memcpy(callback._identity.method, &method, sizeof(M));
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(_function); }

    R operator()(Args... args) const { return _function(std::forward<Args>(args)...); }

    bool operator==(const Callback& other) const { return _identity == other._identity; }

    const CallbackIdentity& Identity() const { return _identity; }

private:
    std::function<R(Args...)> _function;
    CallbackIdentity _identity;
};

}  // namespace kor

template <>
struct std::hash<kor::CallbackIdentity> {
    std::size_t operator()(const kor::CallbackIdentity& identity) const noexcept { return identity.Hash(); }
};
