// Base of the 2D shapes used for picking: a world point test and the world bounds. Shapes are given in
// the object's local space (moved by Offset) and follow its transform, rotation and scale included.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

class Collider2D : public Component {
public:
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // The point (world x, y) lies inside the shape.
    bool OverlapPoint(Vector2 world) const;
    // Axis-aligned world bounds of the shape.
    Rect Bounds() const;

protected:
    Collider2D();
    // Inside test and outline in local space, offset not applied.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    virtual std::vector<Vector2> LocalOutline() const = 0;

private:
    Vector2 _offset;
};

}  // namespace engine
