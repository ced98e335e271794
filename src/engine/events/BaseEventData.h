// Base of the data that travels with an interface event. A handler may mark it used, which tells the
// handlers after it that the event has been dealt with.
#pragma once

namespace engine {

class EventSystem;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem = nullptr) : _eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    bool Used() const { return _used; }
    void Use() { _used = true; }
    void Reset() { _used = false; }

    // The event system the event comes from (not owned; may be null for hand-made events).
    EventSystem* GetEventSystem() const { return _eventSystem; }

private:
    EventSystem* _eventSystem;
    bool _used = false;
};

}  // namespace engine
