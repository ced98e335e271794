#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    UpdateLayout();
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    UpdateLayout();
}
void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    UpdateLayout();
}
void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    UpdateLayout();
}
void RectTransform::SetSizeDelta(Vector2 size) {
    _sizeDelta = size;
    UpdateLayout();
}

const RectTransform* RectTransform::ParentRect() const { return dynamic_cast<const RectTransform*>(Parent()); }

Rect RectTransform::GetRect() const {
    Vector2 size = _sizeDelta;
    if (const RectTransform* parent = ParentRect()) {
        const Vector2 span = parent->GetRect().Size();
        size.x += (_anchorMax.x - _anchorMin.x) * span.x;
        size.y += (_anchorMax.y - _anchorMin.y) * span.y;
    }
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = GetRect();
    const Matrix4x4& m = LocalToWorldMatrix();
    corners[0] = m.MultiplyPoint({r.XMin(), r.YMin(), 0});
    corners[1] = m.MultiplyPoint({r.XMin(), r.YMax(), 0});
    corners[2] = m.MultiplyPoint({r.XMax(), r.YMax(), 0});
    corners[3] = m.MultiplyPoint({r.XMax(), r.YMin(), 0});
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    const Vector3 local = InverseTransformPoint({world.x, world.y, Position().z});
    const Rect r = GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

void RectTransform::ApplyToLocalPosition() {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) return;  // a root: the canvas (or whoever owns it) places it
    const Rect p = parent->GetRect();
    const Vector2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                         _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    const Vector3 current = LocalPosition();
    const Vector3 wanted{p.x + p.width * anchor.x + _anchoredPosition.x,
                         p.y + p.height * anchor.y + _anchoredPosition.y, current.z};
    if (!(wanted == current)) SetLocalPosition(wanted);
}

void RectTransform::UpdateLayout() {
    ApplyToLocalPosition();
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i))) child->UpdateLayout();
    }
}

}  // namespace engine
