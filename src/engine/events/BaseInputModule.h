// Base of the input modules: the component next to an event system that turns input into events.
// The event system calls Process once per frame while it is the current one and the module is
// active and enabled.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class EventSystem;

class BaseInputModule : public Component {
public:
    virtual void Process() = 0;
    // The event system on the same object, or nullptr.
    EventSystem* GetEventSystem() const;

protected:
    BaseInputModule() { SetReceivesFrameCalls(false); }
};

}  // namespace engine
