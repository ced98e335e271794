/*
 * Keeps one process-wide list of receivers and routes a text to the newest entry whose object name
 * and method both match. Send only queues a closure that owns its three strings; the lookup
 * happens in Deliver when the queue runs it, so a receiver registered after the send can still get
 * the message. A Registration carries its entry's id, and resetting it removes exactly that entry.
 */
#include "engine/platform/MessageBus.h"

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

struct Entry {
    std::size_t id;
    std::string objectName;
    std::string method;
    MessageBus::Receiver receiver;
};

// Main thread only: registrations and deliveries both run there.
struct Registry {
    std::vector<Entry> entries;
    // Starts at 1 because an id of 0 marks a Registration that holds nothing.
    std::size_t nextId = 1;
};

Registry& Receivers() {
    static Registry registry;
    return registry;
}

// The newest registration of the name and method.
const Entry* Find(std::string_view objectName, std::string_view method) {
    const auto& entries = Receivers().entries;
    // Searched from the back: with A and then B registered for the same pair, B is found; once B's
    // entry is erased, A receives again.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->objectName == objectName && it->method == method) return &*it;
    }
    return nullptr;
}

}  // namespace

MessageBus::Registration& MessageBus::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The entry held so far is removed first. The other handle's id is then zeroed, or its
        // destructor would erase the entry that now belongs here.
        Reset();
        _id = other._id;
        other._id = 0;
    }
    return *this;
}

void MessageBus::Registration::Reset() {
    if (_id == 0) return;
    auto& entries = Receivers().entries;
    std::erase_if(entries, [this](const Entry& entry) { return entry.id == _id; });
    _id = 0;
}

MessageBus::Registration MessageBus::Register(std::string objectName, std::string method, Receiver receiver) {
    Registry& registry = Receivers();
    const std::size_t id = registry.nextId++;
    registry.entries.push_back({id, std::move(objectName), std::move(method), std::move(receiver)});
    return Registration(id);
}

void MessageBus::Send(std::string objectName, std::string method, std::string text) {
    MainThreadQueue::Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        if (!Deliver(objectName, method, text)) {
            Log::Warning("A message to " + objectName + "." + method + " found no receiver (" +
                         std::to_string(text.size()) + " characters dropped)");
        }
    });
}

bool MessageBus::Deliver(std::string_view objectName, std::string_view method, const std::string& text) {
    const Entry* entry = Find(objectName, method);
    // An entry with an empty function counts as no receiver, since calling an empty std::function
    // throws.
    if (entry == nullptr || !entry->receiver) return false;
    // A copy: the receiver may register or unregister, which moves the entries.
    const Receiver receiver = entry->receiver;
    receiver(text);
    return true;
}

bool MessageBus::HasReceiver(std::string_view objectName, std::string_view method) {
    return Find(objectName, method) != nullptr;
}

}  // namespace engine
