/*
 * Moves a content rectangle behind a viewport by drag, wheel, inertia, spring or normalized
 * position. Bounds are measured in the viewport's local space, and CalculateOffset tells how far a
 * proposed move would leave an edge uncovered. OnBeginDrag stores the start that OnDrag measures
 * from; Step, run in the late update, draws a velocity from the drag and spends it after release.
 * Drag and wheel only change the anchored position, and listeners hear of it from NotifyIfMoved at
 * the end of the next Step, whereas SetNormalizedPosition notifies at once.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/events/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// A critically damped spring towards the target (the velocity is carried between frames).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // The output now equals the target, so the velocity becomes zero and the spring comes to
        // rest instead of swinging back.
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace

ScrollRect::ScrollRect() = default;

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    // Without an assigned viewport the object's own rectangle serves; the result is still null if
    // that is not a rect transform.
    return RectTransform::Of(GetTransform());
}

int ScrollRect::AddValueChanged(ValueChangedHandler handler) {
    const int id = _nextListener++;
    _listeners.emplace_back(id, std::move(handler));
    return id;
}

void ScrollRect::RemoveValueChanged(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* viewport = Viewport();
    return viewport != nullptr ? viewport->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    float xMin = std::numeric_limits<float>::max(), yMin = xMin;
    float xMax = std::numeric_limits<float>::lowest(), yMax = xMax;
    for (const Vector3& corner : corners) {
        // Going through world space brings the content's scale and rotation into the box, so it
        // can be compared directly with the viewport's own rectangle.
        const Vector3 local = viewport->InverseTransformPoint(corner);
        xMin = std::min(xMin, local.x);
        yMin = std::min(yMin, local.y);
        xMax = std::max(xMax, local.x);
        yMax = std::max(yMax, local.y);
    }
    return Rect::MinMax(xMin, yMin, xMax, yMax);
}

Rect ScrollRect::AdjustedContentBounds() const {
    Rect content = ContentBounds();
    const Rect view = ViewBounds();
    const Vector2 pivot = _content ? _content->Pivot() : Vector2{0.5f, 0.5f};
    // A content smaller than the view sits in it by its pivot (a short list stays at its top).
    if (content.width < view.width) {
        // The missing size is added on the sides the pivot leaves free. A content 100 high in a
        // view of 300 with pivot y 1 has its lower edge moved down by 200, while its top stays
        // put.
        const float excess = view.width - content.width;
        content.x -= excess * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        const float excess = view.height - content.height;
        content.y -= excess * pivot.y;
        content.height = view.height;
    }
    return content;
}

// The delta is a move not yet made, and the result is the correction to add to it. With a view
// from 0 to 100 and content from -20 to 180, a delta of 30 would bring the lower edge to 10, so
// the offset is -10. The adjusted content is at least as large as the view, so at most one edge
// per axis can be uncovered.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == ScrollMovementType::Unrestricted) return offset;
    const Rect content = AdjustedContentBounds();
    const Rect view = ViewBounds();
    const Vector2 min = content.Min() + delta;
    const Vector2 max = content.Max() + delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        if (Axis(min, axis) > Axis(view.Min(), axis)) {
            SetAxis(offset, axis, Axis(view.Min(), axis) - Axis(min, axis));
        } else if (Axis(max, axis) < Axis(view.Max(), axis)) {
            SetAxis(offset, axis, Axis(view.Max(), axis) - Axis(max, axis));
        }
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Rect content = AdjustedContentBounds();
    const Rect view = ViewBounds();
    Vector2 position;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
        const float shown = Axis(view.Min(), axis) - Axis(content.Min(), axis);
        // With nothing hidden the division would be by about zero, so the position snaps to 0 or
        // 1.
        if (hidden <= 0.001f) {
            SetAxis(position, axis, shown > 0.001f ? 1.0f : 0.0f);
        } else {
            // Content 300 long in a view of 100 hides 200; with 50 of that before the view's lower
            // edge the position is 0.25. The value is not clamped, so an overstretched content
            // reads below 0 or above 1.
            SetAxis(position, axis, shown / hidden);
        }
    }
    return position;
}

// The axes are applied one after the other, so listeners may be called twice, the first time with
// just x moved.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

// Inverts NormalizedPosition: the lower edge has to lie value times the hidden length before the
// view's. The horizontal and vertical switches are not consulted, so a locked axis can be set from
// code too.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    const Rect bounds = AdjustedContentBounds();
    const Rect view = ViewBounds();
    const float hidden = Axis(bounds.Size(), axis) - Axis(view.Size(), axis);
    const float wantedMin = Axis(view.Min(), axis) - value * hidden;
    Vector2 anchored = content->AnchoredPosition();
    const float moved = Axis(anchored, axis) + wantedMin - Axis(bounds.Min(), axis);
    // Tiny differences are ignored and leave a running scroll alone; a real jump stops the
    // velocity on both axes.
    if (std::abs(Axis(anchored, axis) - moved) > 0.01f) {
        SetAxis(anchored, axis, moved);
        content->SetAnchoredPosition(anchored);
        _velocity = {};
    }
    NotifyIfMoved();
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its present coordinate, whatever the caller worked out for it.
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (!(position == current)) content->SetAnchoredPosition(position);
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The stretch shown grows ever more slowly and stays below the view's size: pulling 100 past
    // the edge of a view of 100 shows about 35.5. The sign follows the input.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    const RectTransform* viewport = Viewport();
    if (viewport == nullptr) return false;
    // Measured in the viewport rather than the content, since the content moves during the drag
    // and would shift the reading under the pointer.
    const Vector3 point = viewport->InverseTransformPoint({eventData.Position.x, eventData.Position.y, 0});
    local = {point.x, point.y};
    return true;
}

// Makes the next Step take the current position as its starting point, so a move made while
// disabled is not reported as a scroll.
void ScrollRect::OnEnable() { _hasPrevious = false; }

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left || !_content) return;
    if (!LocalCursor(eventData, _pointerStartLocalCursor)) return;
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.Button != PointerButton::Left || !_content) return;
    Vector2 cursor;
    if (!LocalCursor(eventData, cursor)) return;
    // Worked out from the start of the drag, not from the last event, so neither rounding nor the
    // rubber effect adds up and the content returns with the pointer.
    Vector2 position = _contentStartPosition + (cursor - _pointerStartLocalCursor);
    // Past an edge: clamped stops there, elastic gives less and less.
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // This puts the content exactly on the edge; for elastic movement the lines below give back
    // part of the overshoot. An offset of -100 in a view of 100 ends about 35.5 past the edge.
    position += offset;
    if (_movementType == ScrollMovementType::Elastic) {
        const Rect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.Button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!_content) return;
    Vector2 delta = eventData.ScrollDelta;
    // The wheel's "up" shows what lies above: the content moves down.
    delta.y = -delta.y;
    // With one free axis the stronger wheel direction drives it, so a sideways wheel still scrolls
    // a vertical list.
    if (_vertical && !_horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = _content->AnchoredPosition() + delta * _scrollSensitivity;
    // Elastic content may overshoot here; the spring in Step brings it back.
    if (_movementType == ScrollMovementType::Clamped) position += CalculateOffset(position - _content->AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() { Step(Time::UnscaledDeltaTime()); }

void ScrollRect::Step(float deltaTime) {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    if (!_hasPrevious) {
        _previousPosition = content->AnchoredPosition();
        _hasPrevious = true;
    }
    const Vector2 offset = CalculateOffset({});
    // While a drag holds the content neither spring nor inertia may move it. A resting content
    // inside its edges skips the work.
    if (!_dragging && deltaTime > 0 && (!(offset == Vector2{}) || !(_velocity == Vector2{}))) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float speed = Axis(_velocity, axis);
            if (_movementType == ScrollMovementType::Elastic && Axis(offset, axis) != 0) {
                // The spring pulls the content back inside.
                SetAxis(position, axis,
                        SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed, _elasticity,
                                   deltaTime));
                if (std::abs(speed) < 1) speed = 0;
            } else if (_inertia) {
                // Raising the rate to the frame time makes the slowdown independent of the frame
                // rate: at a rate of 0.1, two frames of half a second keep about 0.316 each,
                // together the same 0.1 as one frame of a second.
                speed *= std::pow(_decelerationRate, deltaTime);
                // Exponential decay does not reach zero by itself, so below one unit per second
                // the motion is ended.
                if (std::abs(speed) < 1) speed = 0;
                SetAxis(position, axis, Axis(position, axis) + speed * deltaTime);
            } else {
                speed = 0;
            }
            SetAxis(_velocity, axis, speed);
        }
        // Inertia may have carried the content past an edge within this frame, so the new position
        // is checked again before it is applied.
        if (_movementType == ScrollMovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia && deltaTime > 0) {
        // The velocity follows the drag, smoothed over a few frames.
        const Vector2 dragVelocity = (content->AnchoredPosition() - _previousPosition) / deltaTime;
        // A frame of 0.02 seconds takes over a fifth of the new velocity; the cap keeps frames
        // longer than 0.1 seconds from overshooting it.
        _velocity = Vector2::Lerp(_velocity, dragVelocity, std::min(1.0f, deltaTime * 10));
    }
    // Has to follow the velocity step above, which still needs the old _previousPosition that this
    // call overwrites.
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* content = _content.Get();
    if (content == nullptr) return;
    const Vector2 position = content->AnchoredPosition();
    if (_hasPrevious && position == _previousPosition) return;
    // Stored before the handlers run, so a handler that sets the same position again does not
    // start another round.
    _previousPosition = position;
    _hasPrevious = true;
    const Vector2 normalized = NormalizedPosition();
    // Handlers may add or remove listeners while being called, so the loop runs over a copy; one
    // removed during the round is still called in it.
    const auto listeners = _listeners;
    for (const auto& [id, handler] : listeners) {
        if (handler) handler(normalized);
    }
}

}  // namespace engine
