// Base of the 2D shapes used for picking: a world point test and the world bounds. Shapes are given in
// the object's local space (moved by Offset) and follow its transform, rotation and scale included.
// The live colliders (enabled, on an active object) are kept in a list as they come and go, so that a
// pointer's raycast does not search the scenes for them.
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

    // The live colliders, in no particular order (a raycast sorts what it hits).
    static const std::vector<Collider2D*>& Live();

protected:
    Collider2D();
    // A copy is a new collider, not yet live.
    Collider2D(const Collider2D& other) : Component(other), _offset(other._offset) {}
    ~Collider2D() override;
    void OnLiveChanged(bool live) final;
    // Inside test and outline in local space, offset not applied.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    virtual std::vector<Vector2> LocalOutline() const = 0;

private:
    Vector2 _offset;
    int _liveSlot = -1;  // place in Live(), -1 while not live
};

}  // namespace engine
