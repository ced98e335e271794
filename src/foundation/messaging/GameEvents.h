// The process-wide event bus: one EventDispatcher, made on first use and never replaced.
#pragma once

#include "foundation/messaging/EventDispatcher.h"

namespace kor {

class GameEvents {
public:
    GameEvents() = delete;

    template <class T>
    static void Subscribe(EventDispatcher::EventHandler<T> callback) {
        Dispatcher().Subscribe<T>(std::move(callback));
    }

    template <class T>
    static void Unsubscribe(const EventDispatcher::EventHandler<T>& callback) {
        Dispatcher().Unsubscribe<T>(callback);
    }

    template <class T>
    static void Invoke(const T& event) {
        Dispatcher().Invoke<T>(event);
    }

private:
    static EventDispatcher& Dispatcher();
};

}  // namespace kor
