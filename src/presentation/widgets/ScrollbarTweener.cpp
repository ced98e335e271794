/*
 * Couples a scroll view and a scroll bar in both directions and plays a fade around each movement.
 * A view event sets the bar and restarts the tweener, a bar event sets the view's position, and
 * _updatingScrollBar keeps the first from triggering the second. Setup has to come before Start,
 * which subscribes only to the objects it finds set at that moment.
 */
#include "presentation/widgets/ScrollbarTweener.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace kor {

void ScrollbarTweener::Setup(engine::ScrollRect* scrollRect, engine::Scrollbar* scrollBar, tweening::Tweener* tweener,
                             engine::CanvasGroup* canvasGroup) {
    _scrollRect = scrollRect;
    _scrollBar = scrollBar;
    _tweener = tweener;
    _canvasGroup = canvasGroup;
}

void ScrollbarTweener::Start() {
    if (engine::ScrollRect* scroll = _scrollRect.Get())
        _scrollListener = scroll->AddValueChanged([this](engine::Vector2 p) { OnScrollRectValueChanged(p); });
    if (engine::Scrollbar* bar = _scrollBar.Get())
        _barListener = bar->AddValueChanged([this](float value) { OnScrollBarValueChanged(value); });
    if (tweening::Tweener* tweener = _tweener.Get())
        tweener->FinishedPlaying += Callback<void(tweening::Tweener&)>::Bind(this, &ScrollbarTweener::OnTweenerFinished);
    _listening = true;
}

void ScrollbarTweener::OnDestroy() {
    // The listener ids mean something only after Start has run, so an object destroyed earlier has
    // nothing to remove.
    if (!_listening) return;
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->RemoveValueChanged(_scrollListener);
    if (engine::Scrollbar* bar = _scrollBar.Get()) bar->RemoveValueChanged(_barListener);
    if (tweening::Tweener* tweener = _tweener.Get())
        tweener->FinishedPlaying -= Callback<void(tweening::Tweener&)>::Bind(this, &ScrollbarTweener::OnTweenerFinished);
}

void ScrollbarTweener::OnEnable() {
    // A hidden bar stays transparent and untouchable until the first scroll. Otherwise the current
    // position is handled like a scroll, which sets the bar and also plays the fade.
    if (_startHidden) {
        if (engine::CanvasGroup* group = _canvasGroup.Get()) {
            group->SetAlpha(0);
            group->SetInteractable(false);
        }
    } else if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        OnScrollRectValueChanged(scroll->NormalizedPosition());
    }
}

void ScrollbarTweener::OnScrollRectValueChanged(engine::Vector2 position) {
    // The running fade is stopped first and Play comes last, so each event starts the fade over
    // and the bar stays touchable while scrolling goes on.
    if (tweening::Tweener* tweener = _tweener.Get()) tweener->StopAndReset(false);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetInteractable(true);
    if (engine::Scrollbar* bar = _scrollBar.Get()) {
        // Should SetValue raise the bar's change event, the flag makes OnScrollBarValueChanged
        // return at once instead of writing the position back into the view.
        _updatingScrollBar = true;
        bar->SetValue(bar->IsHorizontal() ? position.x : position.y);
        // The handle shows the share of the content in view.
        if (const engine::ScrollRect* scroll = _scrollRect.Get()) {
            const engine::Rect content = scroll->ContentBounds();
            const engine::Rect view = scroll->ViewBounds();
            const float contentLength = bar->IsHorizontal() ? content.width : content.height;
            const float viewLength = bar->IsHorizontal() ? view.width : view.height;
            // A view 300 long on content 1200 long gives a handle of 0.25. Content shorter than
            // the view gives more than 1, which the clamp below brings down to the maximum; empty
            // content keeps the former size.
            if (contentLength > 0) bar->SetSize(viewLength / contentLength);
        }
        ClampHandleSize();
        _updatingScrollBar = false;
    }
    if (tweening::Tweener* tweener = _tweener.Get()) tweener->Play();
}

void ScrollbarTweener::OnTweenerFinished(tweening::Tweener&) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetInteractable(false);
}

// Repeats the clamp every frame, so a size set by other code does not stay out of range.
void ScrollbarTweener::LateUpdate() { ClampHandleSize(); }

void ScrollbarTweener::ClampHandleSize() {
    engine::Scrollbar* bar = _scrollBar.Get();
    if (bar == nullptr) return;
    // std::clamp requires that the minimum is not above the maximum, so callers of SetHandleSizes
    // must keep that order.
    const float clamped = std::clamp(bar->Size(), _minHandleSize, _maxHandleSize);
    if (clamped != bar->Size()) bar->SetSize(clamped);
}

void ScrollbarTweener::OnScrollBarValueChanged(float value) {
    if (_updatingScrollBar) return;
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::Scrollbar* bar = _scrollBar.Get();
    if (scroll == nullptr || bar == nullptr) return;
    if (bar->IsHorizontal()) {
        scroll->SetHorizontalNormalizedPosition(value);
    } else {
        scroll->SetVerticalNormalizedPosition(value);
    }
}

}  // namespace kor
