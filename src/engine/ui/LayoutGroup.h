// Base of the interface's layout groups: components that size and place the children of their
// rectangle. It keeps the inner margins, the alignment of the children inside the free space, the
// laid-out children (the active children with a rectangle, in sibling order, but for those whose
// LayoutElement ignores the layout) and the two-pass
// protocol: first the size inputs of each axis (horizontal, then vertical), then the placement of
// each axis. The pass runs in the frame's late update whenever the group is marked dirty or its
// laid-out children changed, or at once through ForceLayout. Children are placed from the group's
// top-left corner.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
};

class LayoutGroup : public Component {
public:
    const RectOffset& Padding() const { return _padding; }
    void SetPadding(RectOffset padding) {
        _padding = padding;
        SetDirty();
    }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) {
        if (alignment == _childAlignment) return;
        _childAlignment = alignment;
        SetDirty();
    }

    // Size inputs of an axis (0 horizontal, 1 vertical), collected by the first pass.
    float GetTotalMinSize(int axis) const { return _totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return _totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return _totalFlexible[axis]; }

    // The first pass of an axis. The base's horizontal one collects the laid-out children.
    virtual void CalculateLayoutInputHorizontal();
    virtual void CalculateLayoutInputVertical() = 0;
    // The second pass of an axis.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

    void SetDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    // Both passes now.
    void ForceLayout();

    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }

protected:
    void LateUpdate() override;

    RectTransform* Rect() const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where the children's block starts on the axis: the inner margin plus the alignment's share of
    // the space left beside `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places the child on the axis at `position` from the group's top-left corner with `size`; the
    // child is anchored at that corner.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    // The group's own size on the axis.
    void SetOwnSize(int axis, float size);

private:
    std::vector<RectTransform*> CollectChildren() const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;  // non-owning: children of this object
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
    bool _dirty = true;
};

}  // namespace engine
