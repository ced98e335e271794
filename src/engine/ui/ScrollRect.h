// A scroll view: a content rectangle moved inside a viewport by dragging and by the mouse wheel.
// When the content is let go it keeps sliding and slows down (inertia: the velocity falls by
// DecelerationRate per second); past its edges it is pulled back like a spring (elastic), stopped
// at the edge (clamped), or left free (unrestricted). A drag past an elastic edge moves the content
// less and less the farther it goes. Value-changed listeners hear the normalized position (0..1 per
// axis: 0 shows the left or bottom end, 1 the right or top end) whenever the content moves.
//
// The content is a child of the viewport (the view's own rectangle unless another is given); put a
// RectMask on the viewport to clip the content at its edges. Motion runs on real time.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/events/EventHandlers.h"

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    using ValueChangedHandler = std::function<void(Vector2 normalizedPosition)>;

    ScrollRect();

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The viewport: the given one, else the view's own rect transform.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    ScrollMovementType MovementType() const { return _movementType; }
    void SetMovementType(ScrollMovementType type) { _movementType = type; }
    // Seconds the spring takes to pull the content back.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The share of the velocity left after one second of sliding.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Canvas units per step of the mouse wheel.
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { _scrollSensitivity = sensitivity; }

    // Canvas units per second the content slides at.
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }
    // Stops the sliding.
    void StopMovement() { _velocity = {}; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    // The content's and the viewport's rectangles in the viewport's local space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    int AddValueChanged(ValueChangedHandler handler);
    void RemoveValueChanged(int id);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // The spring's and the sliding's step by `deltaTime` seconds (what LateUpdate does each frame).
    void Step(float deltaTime);

    // How far an elastic drag moves the content for a pull of `overStretching` past the edge.
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void SetNormalizedPosition(float value, int axis);
    // The content bounds widened to the viewport's size where the content is smaller.
    Rect AdjustedContentBounds() const;
    // What moves the content by `delta` back inside the view (zero when unrestricted).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    bool LocalCursor(const PointerEventData& eventData, Vector2& local) const;
    void NotifyIfMoved();

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovementType _movementType = ScrollMovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocalCursor;
    Vector2 _contentStartPosition;
    Vector2 _previousPosition;
    bool _hasPrevious = false;
    std::vector<std::pair<int, ValueChangedHandler>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine
