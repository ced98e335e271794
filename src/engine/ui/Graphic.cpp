#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic() { SetReceivesFrameCalls(false); }

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

Canvas* Graphic::GetCanvas() const { return GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && rect->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
