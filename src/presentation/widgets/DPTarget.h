// Gives a touch target at least the physical size of a fingertip (0.3 inch) in canvas units, between
// the visible element's own size and a maximum.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace kor {

class KorCanvasScaler;

class DPTarget final : public engine::Component {
public:
    static constexpr float Multiplier = 0.3f;  // inches
    static constexpr float ReferenceScreenDPI = 160;
    static constexpr float MinimumDP = 48;

    // The rectangle to size (its object's when none is set) and the element it belongs to.
    void SetSelfTransform(engine::RectTransform* rect) { _selfTransform = rect; }
    void SetTargetTransform(engine::RectTransform* rect) { _targetTransform = rect; }
    void SetMaxSize(engine::Vector2 size) { _maxSize = size; }

    // Sizes the target once, by the scaler's current canvas factor.
    void Initialize(const KorCanvasScaler& canvasScaler);

    // The size clamped between the lower and the upper bound; a lower bound above the upper one
    // gives the lower bound to a size below it and the upper bound to any other.
    static float Clamp(float size, float lower, float upper);

private:
    engine::Handle<engine::RectTransform> _selfTransform;
    engine::Handle<engine::RectTransform> _targetTransform;
    engine::Vector2 _maxSize{80, 80};
};

}  // namespace kor
