/*
 * Climbs from the object through its parents until an active, enabled mark is found; a null object
 * gives false.
 */
#include "engine/events/DragPassThrough.h"

#include "engine/core/GameObject.h"

namespace engine {

bool DragPassThrough::Applies(const GameObject* object) {
    for (; object != nullptr; object = object->Parent()) {
        const auto* mark = object->GetComponent<DragPassThrough>();
        if (mark != nullptr && mark->IsActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace engine
