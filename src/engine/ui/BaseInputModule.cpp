/*
 * Looks up the EventSystem on the module's own object at each call.
 */
#include "engine/ui/BaseInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

EventSystem* BaseInputModule::GetEventSystem() const { return GetComponent<EventSystem>(); }

}  // namespace engine
