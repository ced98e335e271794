// Clips the interface below it to its own rectangle: the elements of its children are drawn only
// inside the mask's rectangle on the screen (its axis-parallel bounds when it is turned), unless an
// element's material is not clipped by masks (Material::ClipsToMask), and pointers hit them only there. Masks nest: an element shows inside all of them. A scroll view's
// viewport carries one so its content scrolls out of sight at the edges.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

class GameObject;

class RectMask : public Component {
public:
    RectMask() { SetReceivesFrameCalls(false); }
    ~RectMask() override;

    // The mask's rectangle in screen pixels (y up); empty without a rect transform.
    Rect ScreenRect() const;

    // The screen point lies inside every active, enabled mask above the object (the object's own
    // mask does not count: a mask clips its children).
    static bool ContainsInMasks(const GameObject& object, Vector2 screenPoint);

protected:
    // The interface's element list keeps the live masks (see GraphicList).
    void OnLiveChanged(bool live) final;
};

}  // namespace engine
