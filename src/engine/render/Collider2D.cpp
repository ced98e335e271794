#include "engine/render/Collider2D.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

Collider2D::Collider2D() { SetReceivesFrameCalls(false); }

bool Collider2D::OverlapPoint(Vector2 world) const {
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    return ContainsLocal(Vector2{local.x, local.y} - _offset);
}

Rect Collider2D::Bounds() const {
    const auto outline = LocalOutline();
    if (outline.empty()) return {};
    const Matrix4x4& m = GetTransform().LocalToWorldMatrix();
    float xMin = std::numeric_limits<float>::max();
    float yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest();
    float yMax = xMax;
    for (Vector2 p : outline) {
        const Vector3 w = m.MultiplyPoint({p.x + _offset.x, p.y + _offset.y, 0});
        xMin = std::min(xMin, w.x);
        yMin = std::min(yMin, w.y);
        xMax = std::max(xMax, w.x);
        yMax = std::max(yMax, w.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

}  // namespace engine
