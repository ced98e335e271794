// The transform of an interface element: a rectangle placed inside its parent's rectangle by anchors
// (normalised corners in the parent), a pivot (normalised point of its own rectangle that sits at its
// position), an anchored position (pivot offset from the anchor point) and a size delta (size beyond
// the anchors' span). Its local position follows from these and the parent's rectangle; it is kept
// up to date when these change and by the canvas before every draw and raycast (so a parent resized
// or changed elsewhere reaches its children at the latest then). Units are canvas units; under a
// screen-space canvas the world space is the screen in pixels, y up.
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform() : Transform(RectKind{}) {}

    // The transform as a rect transform, or nullptr (no cast: see Transform::IsRect).
    static RectTransform* Of(Transform& transform) {
        return transform.IsRect() ? static_cast<RectTransform*>(&transform) : nullptr;
    }
    static const RectTransform* Of(const Transform& transform) {
        return transform.IsRect() ? static_cast<const RectTransform*>(&transform) : nullptr;
    }

    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size);

    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    // The world point (x, y) lies in the rectangle (follows rotation and scale).
    bool ContainsWorldPoint(Vector2 world) const;

    // The parent's rectangle when the parent is a rect transform.
    const RectTransform* ParentRect() const;
    // Places this element in its parent's rectangle, then its descendants in turn.
    void UpdateLayout();

private:
    // The rectangle for the parent's rectangle (null: no rect parent).
    Rect RectIn(const Rect* parent) const;
    void ApplyToLocalPosition(const Rect& parent);
    // Lays out the descendants inside this rectangle, each rectangle worked out once.
    void LayoutChildren(const Rect& own);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
};

}  // namespace engine
