// Null-safe firing of event callbacks: a callback or event without handlers is simply not called,
// and a function returns the caller's default instead.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"

namespace kor {

class EventTools {
public:
    EventTools() = delete;

    // Multicast events: every handler in the order attached; nothing without handlers.
    template <class... Args>
    static void Fire(const Event<void(Args...)>& callback, std::type_identity_t<Args>... values) {
        callback.Invoke(std::forward<Args>(values)...);
    }

    // Function events: Fire(function, values..., defaultValue) gives the last handler's result, or
    // `defaultValue` without handlers.
    template <class R, class... Args, class... Values>
        requires(!std::is_void_v<R> && sizeof...(Values) == sizeof...(Args) + 1)
    static R Fire(const Event<R(Args...)>& function, Values&&... valuesThenDefault) {
        return CallWithDefault<R, Args...>(
            [&function](Args... values, R defaultValue) {
                return function.Invoke(std::forward<Args>(values)..., std::move(defaultValue));
            },
            std::forward_as_tuple(std::forward<Values>(valuesThenDefault)...),
            std::make_index_sequence<sizeof...(Args)>{});
    }

    // Single callbacks: called when set.
    template <class... Args>
    static void Fire(const Callback<void(Args...)>& callback, std::type_identity_t<Args>... values) {
        if (callback) callback(std::forward<Args>(values)...);
    }

    template <class R, class... Args, class... Values>
        requires(!std::is_void_v<R> && sizeof...(Values) == sizeof...(Args) + 1)
    static R Fire(const Callback<R(Args...)>& function, Values&&... valuesThenDefault) {
        return CallWithDefault<R, Args...>(
            [&function](Args... values, R defaultValue) {
                if (!function) return defaultValue;
                return function(std::forward<Args>(values)...);
            },
            std::forward_as_tuple(std::forward<Values>(valuesThenDefault)...),
            std::make_index_sequence<sizeof...(Args)>{});
    }

private:
    // Splits (values..., defaultValue) and hands them to `call` converted to the event's types.
    template <class R, class... Args, class Call, class Tuple, std::size_t... I>
    static R CallWithDefault(Call&& call, Tuple&& arguments, std::index_sequence<I...>) {
        return call(static_cast<Args>(std::get<I>(std::move(arguments)))...,
                    static_cast<R>(std::get<sizeof...(Args)>(std::move(arguments))));
    }
};

}  // namespace kor
