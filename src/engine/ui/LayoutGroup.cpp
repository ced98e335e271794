/*
 * Runs the shared part of a layout pass: it gathers the children, calls the derived group's
 * measuring and placing steps in a fixed order, and offers the arithmetic those steps need.
 * LateUpdate starts a pass when the group is dirty or a fresh list of children differs from the
 * stored one. Positions are measured rightwards and downwards from the top-left corner and turned
 * into anchored positions in SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

RectTransform* LayoutGroup::Rect() const { return RectTransform::Of(GetTransform()); }

std::vector<RectTransform*> LayoutGroup::CollectChildren() const {
    std::vector<RectTransform*> children;
    const Transform& self = GetTransform();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Transform& child = self.GetChild(i);
        auto* rect = RectTransform::Of(child);
        if (rect == nullptr || !child.GetGameObject().ActiveSelf()) continue;
        // An element that asks for no say is left where it stands.
        const auto* element = child.GetGameObject().GetComponent<LayoutElement>();
        if (element != nullptr && element->IgnoreLayout()) continue;
        children.push_back(rect);
    }
    return children;
}

// An override has to refresh this list too, or LateUpdate keeps seeing a difference and lays out
// every frame.
void LayoutGroup::CalculateLayoutInputHorizontal() { _rectChildren = CollectChildren(); }

void LayoutGroup::ForceLayout() {
    // Widths are set before heights are measured, so a height can depend on the final width. The
    // flag is cleared last, which also drops marks made during the pass.
    CalculateLayoutInputHorizontal();
    SetLayoutHorizontal();
    CalculateLayoutInputVertical();
    SetLayoutVertical();
    _dirty = false;
}

void LayoutGroup::LateUpdate() {
    // Comparing pointers in order catches children added, removed, reordered, switched on or off,
    // but not one that merely changed size.
    if (_dirty || CollectChildren() != _rectChildren) ForceLayout();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rect = Rect();
    const float available = rect == nullptr ? 0 : (axis == 0 ? rect->GetRect().width : rect->GetRect().height);
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const int alignment = static_cast<int>(_childAlignment);
    // The remainder by 3 picks the column and the quotient the row: value 5 gives 1 across and 0.5
    // down. With 200 available and 140 required, a share of 0.5 adds 30; when the children need
    // more than there is, the offset turns negative.
    const float share = axis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
    return (axis == 0 ? _padding.Left : _padding.Top) + (available - required) * share;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    // With both anchors on one point, the size delta is the size itself.
    child.SetAnchorMin({0, 1});
    child.SetAnchorMax({0, 1});
    Vector2 sizeDelta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        sizeDelta.x = size;
        anchored.x = position + size * pivot.x;
    } else {
        sizeDelta.y = size;
        // Y points up, so going down is negative: position 10, size 40 and pivot 0.5 give -30,
        // where the x axis gives 30.
        anchored.y = -position - size * (1.0f - pivot.y);
    }
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetOwnSize(int axis, float size) {
    RectTransform* rect = Rect();
    if (rect == nullptr) return;
    const RectTransform* parent = rect->ParentRect();
    // Size delta counts only what exceeds the anchors' span: in a parent 300 wide with anchors 0
    // and 1, a size of 200 needs -100.
    const float parentSpan = parent == nullptr ? 0
                                               : (axis == 0 ? parent->GetRect().width : parent->GetRect().height) *
                                                     (axis == 0 ? rect->AnchorMax().x - rect->AnchorMin().x
                                                                : rect->AnchorMax().y - rect->AnchorMin().y);
    Vector2 sizeDelta = rect->SizeDelta();
    if (axis == 0) {
        sizeDelta.x = size - parentSpan;
    } else {
        sizeDelta.y = size - parentSpan;
    }
    rect->SetSizeDelta(sizeDelta);
}

}  // namespace engine
