// Base of the components that find what a pointer is over. The event system asks every active and
// enabled raycaster and orders the hits: interface hits (screen-space canvases) before world hits,
// then by the raycaster's priority (higher first: a canvas's sorting order, a camera's depth; on a
// tie the later one in the scenes, which draws on top), then by each raycaster's own front-to-back
// order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/RaycastResult.h"

namespace engine {

class PointerEventData;

class BaseRaycaster : public Component {
public:
    enum class Layer { Interface = 0, World = 1 };

    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const = 0;
    virtual Layer RaycastLayer() const = 0;
    virtual float Priority() const = 0;

protected:
    BaseRaycaster() { SetReceivesFrameCalls(false); }
};

}  // namespace engine
