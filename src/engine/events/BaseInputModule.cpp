/*
 * Looks up the event system among the components of the module's own object.
 */
#include "engine/events/BaseInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/events/EventSystem.h"

namespace engine {

EventSystem* BaseInputModule::GetEventSystem() const { return GetComponent<EventSystem>(); }

}  // namespace engine
