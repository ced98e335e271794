// Marks an object that claims only presses and taps: a drag, pinch or wheel turn that starts on it
// goes to the first object under it (in raycast order) that handles it, as if it were not there.
// For small tappable badges over a view the player pans: a view covered in them must still move.
// Applies to the object it is on and to that object's children.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class DragPassThrough : public Component {
public:
    DragPassThrough() { SetReceivesFrameCalls(false); }

    // Whether the object or one of its parents carries an active and enabled pass-through.
    static bool Applies(const GameObject* object);
};

}  // namespace engine
