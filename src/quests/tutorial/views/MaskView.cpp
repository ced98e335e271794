/*
 * Shows, sizes and hides the frame by switching its own game object, while the touch setting is
 * passed to each panel that is present.
 */
#include "quests/tutorial/views/MaskView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace kor {

void MaskView::SetParts(engine::RectTransform* hole, engine::Image* top, engine::Image* bottom, engine::Image* left,
                        engine::Image* right) {
    _rectTransform = hole;
    _top = top;
    _bottom = bottom;
    _left = left;
    _right = right;
}

void MaskView::Show(engine::Vector2 size, bool clickable) {
    if (auto* hole = _rectTransform.Get()) {
        // The size is set only when it differs, so repeated calls with the same target do not
        // touch the layout.
        if (hole->SizeDelta().x != size.x || hole->SizeDelta().y != size.y) hole->SetSizeDelta(size);
    }
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    SetClickable(clickable);
}

// With false the panels stay visible but let touches through to what lies beneath.
void MaskView::SetClickable(bool clickable) {
    _clickable = clickable;
    for (auto* panel : {_top.Get(), _bottom.Get(), _left.Get(), _right.Get()}) {
        if (panel != nullptr) panel->SetRaycastTarget(clickable);
    }
}

void MaskView::Hide() { GetGameObject().SetActive(false); }

bool MaskView::IsShowing() const { return GetGameObject().ActiveSelf(); }

engine::Vector2 MaskView::HoleSize() const {
    // Without a hole the size reads as zero.
    if (auto* hole = _rectTransform.Get()) return hole->SizeDelta();
    return {0, 0};
}

}  // namespace kor
