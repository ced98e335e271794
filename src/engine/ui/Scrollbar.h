// A scroll bar: a handle rectangle (a child moved through its anchors) that shows a value 0..1 along
// the bar and a size 0..1 (the share of the content in view). Pressing or dragging on the bar moves
// the value while it is interactable; value-changed listeners hear every change.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IDragHandler {
public:
    using ValueChangedHandler = std::function<void(float value)>;

    float Value() const { return _value; }
    // Clamped to 0..1; listeners hear a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return _size; }
    // Clamped to 0..1.
    void SetSize(float size);
    ScrollbarDirection Direction() const { return _direction; }
    void SetDirection(ScrollbarDirection direction);
    bool IsHorizontal() const {
        return _direction == ScrollbarDirection::LeftToRight || _direction == ScrollbarDirection::RightToLeft;
    }
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* handle);

    int AddValueChanged(ValueChangedHandler handler);
    void RemoveValueChanged(int id);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);

    float _value = 0;
    float _size = 0.2f;
    ScrollbarDirection _direction = ScrollbarDirection::BottomToTop;
    Handle<RectTransform> _handleRect;
    std::vector<std::pair<int, ValueChangedHandler>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine
