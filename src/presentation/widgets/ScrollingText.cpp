/*
 * Moves a content rectangle back and forth in its view with a coroutine. LateUpdate compares both
 * lengths with the stored ones and, on a change, restarts or stops the movement. The coroutine
 * takes its distance from the stored lengths, so they are updated before it starts; it also works
 * out its duration once, so a new speed counts from the next start.
 */
#include "presentation/widgets/ScrollingText.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "foundation/utilities/KorUtilities.h"

namespace kor {

void ScrollingText::Setup(engine::RectTransform* view, engine::RectTransform* content) {
    _view = view;
    _content = content;
}

float ScrollingText::Along(const engine::RectTransform& rect) const {
    const engine::Rect r = rect.GetRect();
    return _direction == Direction::Horizontal ? r.width : r.height;
}

void ScrollingText::SetContentCoordinate(float value) {
    engine::RectTransform* content = _content.Get();
    if (content == nullptr) return;
    engine::Vector2 p = content->AnchoredPosition();
    (_direction == Direction::Horizontal ? p.x : p.y) = value;
    content->SetAnchoredPosition(p);
}

void ScrollingText::OnEnable() {
    if (ShouldScroll()) StartScrolling();
}

void ScrollingText::OnDisable() { StopScrolling(); }

void ScrollingText::LateUpdate() {
    const engine::RectTransform* content = _content.Get();
    const engine::RectTransform* view = _view.Get();
    if (content == nullptr || view == nullptr) return;
    const float contentSize = Along(*content);
    const float viewSize = Along(*view);
    // Unchanged lengths must leave a running scroll alone, since a restart in each frame would
    // hold the text at its start.
    if (detail::Approximately(contentSize, _contentSize) && detail::Approximately(viewSize, _viewSize)) return;
    _contentSize = contentSize;
    _viewSize = viewSize;
    if (ShouldScroll()) {
        StartScrolling();
    } else {
        StopScrolling();
    }
}

void ScrollingText::StartScrolling() {
    // Two routines would both write the same coordinate, so the former one ends before another
    // begins.
    if (_scrollRoutine.IsRunning()) StopCoroutine(_scrollRoutine);
    if (!GetGameObject().ActiveInHierarchy()) return;
    _scrollRoutine = StartCoroutine(ScrollRoutine());
}

void ScrollingText::StopScrolling() {
    if (!_scrollRoutine.IsRunning()) return;
    StopCoroutine(_scrollRoutine);
    _scrollRoutine = {};
    SetContentCoordinate(0);
}

engine::Routine ScrollingText::ScrollRoutine() {
    const engine::RectTransform* content = _content.Get();
    if (content == nullptr || !(_scrollSpeed > 0)) co_return;
    const float overflow = _contentSize - _viewSize;
    // An overflow of 100 at speed 10 takes 10 seconds. The callers here check ShouldScroll first,
    // which keeps the duration above zero for the division in the loop.
    const float duration = overflow / _scrollSpeed;
    const engine::Vector2 pivot = content->Pivot();
    // The pivot shifts the range: an overflow of 100 runs from 0 to -100 with pivot 0, and from 50
    // to -50 with pivot 0.5.
    float from = overflow * (_direction == Direction::Horizontal ? pivot.x : pivot.y);
    float to = from - overflow;
    SetContentCoordinate(from);
    float timeLeft = duration;
    for (;;) {
        // The clamp keeps a long last frame from carrying the text past its end, and lets the
        // value reach the end so that the turn below happens.
        const float progress = std::clamp((duration - timeLeft) / duration, 0.0f, 1.0f);
        timeLeft -= engine::Time::DeltaTime();
        const float value = from + (to - from) * progress;
        SetContentCoordinate(value);
        if (detail::Approximately(value, to)) {
            // The way back is the same move with its ends exchanged and the full time restored;
            // the pause comes before its first step.
            std::swap(from, to);
            timeLeft = duration;
            co_yield engine::WaitForSeconds(_pauseDuration);
        } else {
            co_yield engine::NextFrame();
        }
    }
}

}  // namespace kor
