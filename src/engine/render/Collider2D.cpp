#include "engine/render/Collider2D.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Never destroyed: colliders of objects that outlive main still leave it.
std::vector<Collider2D*>& LiveList() {
    static auto* colliders = new std::vector<Collider2D*>();
    return *colliders;
}

}  // namespace

Collider2D::Collider2D() { SetReceivesFrameCalls(false); }

// An object dropped without being disabled first still leaves the list.
Collider2D::~Collider2D() { OnLiveChanged(false); }

const std::vector<Collider2D*>& Collider2D::Live() { return LiveList(); }

void Collider2D::OnLiveChanged(bool live) {
    std::vector<Collider2D*>& list = LiveList();
    if (live && _liveSlot < 0) {
        _liveSlot = static_cast<int>(list.size());
        list.push_back(this);
    } else if (!live && _liveSlot >= 0) {
        // The last one takes the leaver's place: a city's worth of tiles comes and goes in O(1) each.
        Collider2D* last = list.back();
        list[static_cast<std::size_t>(_liveSlot)] = last;
        last->_liveSlot = _liveSlot;
        list.pop_back();
        _liveSlot = -1;
    }
}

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
