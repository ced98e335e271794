// A slider: a value between MinValue and MaxValue shown by a fill rectangle (stretched from the start
// to the value) and a handle rectangle (at the value), both children moved through their anchors.
// Pressing or dragging on it sets the value from the pointer while it is interactable (itself and
// its canvas groups). Value-changed listeners hear every change of the value.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/events/EventHandlers.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    using ValueChangedHandler = std::function<void(float value)>;

    Slider();

    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    // Clamped to the range (and rounded with WholeNumbers).
    void SetValue(float value);
    // Sets the value without telling the listeners.
    void SetValueWithoutNotify(float value);
    // 0 at MinValue, 1 at MaxValue (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable itself and allowed by its canvas groups.
    bool IsInteractable() const;

    RectTransform* FillRect() const { return _fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    int AddValueChanged(ValueChangedHandler handler);
    void RemoveValueChanged(int id);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    bool Reversed() const {
        return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    }
    int Axis() const {
        return (_direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft) ? 0 : 1;
    }

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;
    SliderDirection _direction = SliderDirection::LeftToRight;
    bool _interactable = true;
    Handle<RectTransform> _fillRect;
    Handle<RectTransform> _handleRect;
    std::vector<std::pair<int, ValueChangedHandler>> _listeners;
    int _nextListener = 1;
};

}  // namespace engine
