/*
 * Reduces a mask to an axis-parallel box on the screen and tests points against the boxes of the
 * masks above an object. The first active mask that misses the point ends the walk, so nested
 * masks act as their intersection. GraphicList is told when a mask goes live or not, and again on
 * destruction, so that it keeps no pointer to a dead mask.
 */
#include "engine/ui/RectMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/GraphicList.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectMask::~RectMask() { GraphicList::Get().MaskLive(*this, false); }

void RectMask::OnLiveChanged(bool live) { GraphicList::Get().MaskLive(*this, live); }

// World corners are used directly as pixels, which needs a screen-space canvas. A square of side
// 100 turned by 45 degrees gives a box about 141 wide.
Rect RectMask::ScreenRect() const {
    const auto* rect = RectTransform::Of(GetTransform());
    if (rect == nullptr) return {};
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    float xMin = corners[0].x, xMax = corners[0].x, yMin = corners[0].y, yMax = corners[0].y;
    for (const Vector3& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

bool RectMask::ContainsInMasks(const GameObject& object, Vector2 screenPoint) {
    for (const GameObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        for (const RectMask* mask : parent->GetComponents<RectMask>()) {
            if (!mask->IsActiveAndEnabled()) continue;
            const Rect r = mask->ScreenRect();
            // Points exactly on an edge count as inside.
            if (screenPoint.x < r.XMin() || screenPoint.x > r.XMax() || screenPoint.y < r.YMin() || screenPoint.y > r.YMax())
                return false;
        }
    }
    return true;
}

}  // namespace engine
