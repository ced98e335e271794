/*
 * Keeps a scroll bar's handle and its value in step in both directions. Setters store a clamped
 * number and then re-anchor the handle; a left press or drag is turned back into a value and goes
 * through the same setter, so pointer input is clamped and announced like a call from code. Value,
 * size and direction together decide where the handle lies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/events/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::SetValue(float value) { Set(value, true); }
void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::SetSize(float size) {
    _size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::SetDirection(ScrollbarDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    _handleRect = handle;
    UpdateVisuals();
}

int Scrollbar::AddValueChanged(ValueChangedHandler handler) {
    const int id = _nextListener++;
    _listeners.emplace_back(id, std::move(handler));
    return id;
}

// An id that is not in the list removes nothing.
void Scrollbar::RemoveValueChanged(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so pushing a bar already at 1 to 1.5 counts as no change and
    // listeners stay quiet.
    const bool changed = value != _value;
    _value = value;
    UpdateVisuals();
    if (!changed || !notify) return;
    // Iterates over a copy, so a handler may add or remove listeners without breaking the loop.
    // Each handler gets the value of this call, even if an earlier one has set another.
    const auto listeners = _listeners;
    for (const auto& [id, handler] : listeners) {
        if (handler) handler(value);
    }
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = _handleRect.Get();
    if (handle == nullptr) return;
    const bool reversed = _direction == ScrollbarDirection::RightToLeft || _direction == ScrollbarDirection::TopToBottom;
    // The handle travels over what its own size leaves free. Value 0.25 and size 0.2 give a start
    // of 0.2, so it spans 0.2 to 0.4; reversed, it starts at 0.6 and ends at 0.8.
    float start = _value * (1 - _size);
    if (reversed) start = 1 - _size - start;
    Vector2 min{0, 0};
    Vector2 max{1, 1};
    if (IsHorizontal()) {
        min.x = start;
        max.x = start + _size;
    } else {
        min.y = start;
        max.y = start + _size;
    }
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.Button == PointerButton::Left && IsInteractable()) UpdateFromPointer(eventData);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.Button == PointerButton::Left && IsInteractable()) UpdateFromPointer(eventData);
}

void Scrollbar::UpdateFromPointer(const PointerEventData& eventData) {
    const auto* rect = RectTransform::Of(GetTransform());
    if (rect == nullptr) return;
    const Vector3 local = rect->InverseTransformPoint({eventData.Position.x, eventData.Position.y, 0});
    const Rect r = rect->GetRect();
    const float length = (IsHorizontal() ? r.width : r.height) * (1 - _size);
    // A handle that fills the bar has nowhere to go, and the division below would be by zero.
    if (length <= 0) return;
    // The handle's middle follows the pointer.
    const float along = IsHorizontal() ? local.x - r.XMin() : local.y - r.YMin();
    const float handleHalf = (IsHorizontal() ? r.width : r.height) * _size / 2;
    // On a bar 100 wide with size 0.2 the travel is 80 and half the handle 10, so a pointer at 50
    // gives 0.5. Near the ends the result leaves 0..1, and Set clamps it.
    float value = (along - handleHalf) / length;
    if (_direction == ScrollbarDirection::RightToLeft || _direction == ScrollbarDirection::TopToBottom) value = 1 - value;
    SetValue(value);
}

}  // namespace engine
