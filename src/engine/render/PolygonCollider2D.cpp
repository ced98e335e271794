#include "engine/render/PolygonCollider2D.h"

namespace engine {

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    const std::size_t n = _points.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = _points[i];
        const Vector2 b = _points[j];
        // Counts crossings of a ray towards +x; the half-open test keeps a vertex from counting twice.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine
