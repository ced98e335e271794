/*
 * Sizes a touch rectangle from the screen's DPI: a length in pixels is divided by the canvas
 * factor, then each axis is clamped on its own.
 */
#include "presentation/widgets/DPTarget.h"

#include "engine/core/GameObject.h"
#include "foundation/utilities/KorGameConstants.h"
#include "presentation/widgets/KorCanvasScaler.h"

namespace kor {

float DPTarget::Clamp(float size, float lower, float upper) {
    if (size < lower) return lower;
    if (size > upper) return upper;
    return lower > upper ? upper : size;
}

void DPTarget::Initialize(const KorCanvasScaler& canvasScaler) {
    engine::RectTransform* self = _selfTransform.Get();
    if (self == nullptr) self = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform());
    if (self == nullptr) return;
    const float factor = canvasScaler.CanvasScaleFactor();
    // At 320 DPI and a factor of 2 this gives 320 * 0.3 / 2 = 48 units. A factor of zero or less
    // counts as 1, which avoids a division by zero.
    const float size = KorGameConstants::CurrentDPI() * Multiplier / (factor > 0 ? factor : 1.0f);
    const engine::RectTransform* target = _targetTransform.Get();
    const engine::Vector2 own = target != nullptr ? target->GetRect().Size() : self->GetRect().Size();
    self->SetSizeDelta({Clamp(size, own.x, _maxSize.x), Clamp(size, own.y, _maxSize.y)});
}

}  // namespace kor
