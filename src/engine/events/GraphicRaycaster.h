// Finds the interface elements of its canvas under a pointer: active and enabled graphics that are
// raycast targets, whose canvas groups let raycasts through and whose shape contains the point,
// front-most (last drawn) first. Put it on the object of a root canvas.
#pragma once

#include "engine/events/BaseRaycaster.h"

namespace engine {

class Canvas;

class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const override;
    Layer RaycastLayer() const override { return Layer::Interface; }
    float Priority() const override;
    // The screen's size and the canvas's scale.
    std::uint64_t ViewKey() const override;
};

}  // namespace engine
