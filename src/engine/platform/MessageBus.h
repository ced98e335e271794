// Text messages addressed to a named receiver and one of its methods: how a platform SDK (the
// channel login, payments, the ad plugin) answers the game. A receiver registers an object name and
// a method; a message sent from any thread is delivered on the main thread at the next drain of the
// main-thread queue, to the receiver registered at that moment. A message that finds no receiver is
// logged as a warning (its text is not: it may hold an account's identity) and dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class MessageBus {
public:
    using Receiver = std::function<void(const std::string& text)>;

    // Removes its registration when destroyed (or reset); movable, not copyable.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept : _id(other._id) { other._id = 0; }
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Reset(); }
        void Reset();
        bool IsActive() const { return _id != 0; }

    private:
        friend class MessageBus;
        explicit Registration(std::size_t id) : _id(id) {}
        std::size_t _id = 0;
    };

    // Main thread. A later registration of the same object and method takes its messages over.
    [[nodiscard]] static Registration Register(std::string objectName, std::string method, Receiver receiver);
    // Any thread: queued for the main thread.
    static void Send(std::string objectName, std::string method, std::string text);
    // Main thread: delivers now; false when nothing is registered for it.
    static bool Deliver(std::string_view objectName, std::string_view method, const std::string& text);
    static bool HasReceiver(std::string_view objectName, std::string_view method);
};

}  // namespace engine
