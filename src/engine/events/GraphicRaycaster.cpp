#include "engine/events/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/events/PointerEventData.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace {
void Collect(GameObject& object, std::vector<Graphic*>& inDrawOrder) {
    if (!object.ActiveInHierarchy()) return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) inDrawOrder.push_back(graphic);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.GetChild(i), inDrawOrder);
}
}  // namespace

float GraphicRaycaster::Priority() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas != nullptr ? static_cast<float>(canvas->SortingOrder()) : 0.0f;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled()) return;
    canvas->UpdateLayout();
    std::vector<Graphic*> graphics;
    Collect(GetGameObject(), graphics);
    int index = 0;
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        if (!graphic->IsActiveAndEnabled() || !graphic->RaycastTarget()) continue;
        if (!CanvasGroup::AllowsRaycasts(graphic->GetGameObject())) continue;
        if (!graphic->Raycast(eventData.Position)) continue;
        if (!RectMask::ContainsInMasks(graphic->GetGameObject(), eventData.Position)) continue;
        RaycastResult hit;
        hit.Object = &graphic->GetGameObject();
        hit.Module = this;
        hit.ScreenPosition = eventData.Position;
        hit.WorldPosition = {eventData.Position.x, eventData.Position.y, 0};
        hit.SortingOrder = canvas->SortingOrder();
        hit.Index = index++;
        results.push_back(hit);
    }
}

}  // namespace engine
