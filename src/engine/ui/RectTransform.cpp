/*
 * Derives an element's rectangle and local position from its anchors, pivot, size delta and the
 * parent's rectangle. Each setter stores its value and runs UpdateLayout, which places the element
 * and then hands its rectangle down through LayoutChildren. Sizes are not stored: GetRect works
 * them out by climbing the chain of rect parents.
 */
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

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Of(*parent) : nullptr;
}

// Without a rect parent the anchors span nothing and the size delta is the whole size. In a parent
// 300 wide, anchors 0 to 1 with a delta of -20 give a width of 280, and a pivot of 0.5 puts the
// left edge at -140.
Rect RectTransform::RectIn(const Rect* parent) const {
    Vector2 size = _sizeDelta;
    if (parent != nullptr) {
        const Vector2 span = parent->Size();
        size.x += (_anchorMax.x - _anchorMin.x) * span.x;
        size.y += (_anchorMax.y - _anchorMin.y) * span.y;
    }
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::GetRect() const {
    if (const RectTransform* parent = ParentRect()) {
        const Rect p = parent->GetRect();
        return RectIn(&p);
    }
    return RectIn(nullptr);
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
    // The point borrows the element's own depth, so for an element facing the screen it lies in
    // the element's plane.
    const Vector3 local = InverseTransformPoint({world.x, world.y, Position().z});
    const Rect r = GetRect();
    return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

void RectTransform::ApplyToLocalPosition(const Rect& p) {
    // The pivot also picks the point between the anchors: anchors 0.2 and 0.6 with pivot 0.5 give
    // 0.4. In a parent reaching from -50 to 50 that is x = -10, before the anchored position is
    // added.
    const Vector2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                         _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    const Vector3 current = LocalPosition();
    const Vector3 wanted{p.x + p.width * anchor.x + _anchoredPosition.x,
                         p.y + p.height * anchor.y + _anchoredPosition.y, current.z};
    // Layout is repeated before each draw, so an element that has not moved skips the write.
    if (!(wanted == current)) SetLocalPosition(wanted);
}

void RectTransform::UpdateLayout() {
    // A root is placed by the canvas (or whoever owns it).
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        LayoutChildren(RectIn(nullptr));
        return;
    }
    const Rect p = parent->GetRect();
    ApplyToLocalPosition(p);
    LayoutChildren(RectIn(&p));
}

void RectTransform::LayoutChildren(const Rect& own) {
    // Each child's rectangle comes from this one, handed down rather than worked out again from the
    // root for every element (which made a frame's layout grow with the square of the depth).
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        RectTransform* child = Of(GetChild(i));
        // A plain transform ends the descent: rect transforms below it have no rect parent and
        // count as roots.
        if (child == nullptr) continue;
        child->ApplyToLocalPosition(own);
        child->LayoutChildren(child->RectIn(&own));
    }
}

}  // namespace engine
