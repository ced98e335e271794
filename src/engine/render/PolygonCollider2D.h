// A closed polygon of local points (the last joins the first). Self-crossing outlines count by the
// even-odd rule; fewer than three points contain nothing.
#pragma once

#include <vector>

#include "engine/render/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }

protected:
    bool ContainsLocal(Vector2 local) const override;
    std::vector<Vector2> LocalOutline() const override { return _points; }

private:
    std::vector<Vector2> _points;
};

}  // namespace engine
