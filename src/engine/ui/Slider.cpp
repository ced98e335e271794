/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. Changes of
 * value pass through Set, which clamps, rounds, redraws and then tells the listeners; pointer
 * input reaches it as a normalized position. Direction affects just the conversion between that
 * position and the screen, not the value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/events/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Drawing is refreshed by the setters and OnEnable, so no per-frame work is needed.
Slider::Slider() { SetReceivesFrameCalls(false); }

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Set returns early if the value still fits, yet its place in the range has moved: 5 in 0..10
    // lies at 0.5, and with a maximum of 20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
    // An empty range would divide by zero.
    if (_maxValue == _minValue) return 0;
    return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    // In a range of 20 to 60, 0.25 becomes 30; rounding to whole numbers happens later, in Set.
    SetValue(_minValue + (_maxValue - _minValue) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

bool Slider::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

int Slider::AddValueChanged(ValueChangedHandler handler) {
    const int id = _nextListener++;
    _listeners.emplace_back(id, std::move(handler));
    return id;
}

void Slider::RemoveValueChanged(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::Set(float value, bool notify) {
    // The bounds are sorted because std::clamp needs low before high, and the minimum may exceed
    // the maximum while both are being changed one after the other.
    float clamped = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) clamped = std::round(clamped);
    // Tested after rounding, so with whole numbers a drag from 2.1 to 2.4 stays at 2 and calls no
    // listener. It also ends the recursion when a listener sets the same value again.
    if (clamped == _value) return;
    _value = clamped;
    UpdateVisuals();
    if (!notify) return;
    const auto listeners = _listeners;  // listeners may add or remove listeners
    for (const auto& [id, handler] : listeners) handler(_value);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const int axis = Axis();
    // Changes one axis of a copy, so the anchors across the slider keep what the layout gave them.
    auto setAxis = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = _fillRect.Get()) {
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, growing from the opposite
        // edge.
        if (Reversed()) {
            min = setAxis(min, 1 - t);
            max = setAxis(max, 1);
        } else {
            min = setAxis(min, 0);
            max = setAxis(max, t);
        }
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        const float at = Reversed() ? 1 - t : t;
        // Both anchors meet at one point along the axis, so the handle moves without being
        // stretched.
        handle->SetAnchorMin(setAxis(handle->AnchorMin(), at));
        handle->SetAnchorMax(setAxis(handle->AnchorMax(), at));
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The area the value spans: the handle's parent, else the fill's parent, else the slider itself.
    const RectTransform* area = nullptr;
    if (_handleRect && _handleRect->ParentRect() != nullptr)
        area = _handleRect->ParentRect();
    else if (_fillRect && _fillRect->ParentRect() != nullptr)
        area = _fillRect->ParentRect();
    else
        area = RectTransform::Of(GetTransform());
    if (area == nullptr) return;
    const Vector3 local = area->InverseTransformPoint({eventData.Position.x, eventData.Position.y, 0});
    const Rect r = area->GetRect();
    const float span = Axis() == 0 ? r.width : r.height;
    if (span <= 0) return;
    // Measured from the area's left or bottom edge: 50 into a width of 200 gives 0.25, which a
    // reversed slider reads as 0.75. Clamping keeps a pointer dragged past the end at that end.
    float t = Axis() == 0 ? (local.x - r.XMin()) / span : (local.y - r.YMin()) / span;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable() || eventData.Button != PointerButton::Left) return;
    UpdateFromPointer(eventData);
}

// Interactability is checked on each event, so switching it off during a drag stops the value at
// the next move.
void Slider::OnDrag(PointerEventData& eventData) {
    if (!IsInteractable() || eventData.Button != PointerButton::Left) return;
    UpdateFromPointer(eventData);
}

}  // namespace engine
