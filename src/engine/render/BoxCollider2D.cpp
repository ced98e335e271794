/*
 * Tests and outlines a rectangle centred on the local origin; points on the edge count as inside,
 * whatever the size's sign.
 */
#include "engine/render/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    return std::abs(local.x) <= std::abs(_size.x) / 2 && std::abs(local.y) <= std::abs(_size.y) / 2;
}

std::vector<Vector2> BoxCollider2D::LocalOutline() const {
    const Vector2 h = _size / 2;
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

}  // namespace engine
