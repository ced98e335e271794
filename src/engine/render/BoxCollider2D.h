// A rectangle of Size local units centred on the collider's offset.
#pragma once

#include "engine/render/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }

protected:
    bool ContainsLocal(Vector2 local) const override;
    std::vector<Vector2> LocalOutline() const override;

private:
    Vector2 _size{1, 1};
};

}  // namespace engine
