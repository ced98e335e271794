/*
 * Turns an existing window into a scroll area by adding the components to its own object, so call
 * it once per window; the list's height is left to the caller.
 */
#include "presentation/widgets/kit/VerticalScroll.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor::kit {

VerticalScroll VerticalScroll::In(engine::RectTransform& window) {
    engine::GameObject& object = window.GetGameObject();
    object.AddComponent<engine::RectMask>();
    object.AddComponent<engine::Image>().SetColor(Palette::Clear);
    engine::RectTransform& list = Element::Create("List", object, {0, 1}, {1, 1});
    // With the pivot on the top edge, a list growing from 300 to 500 keeps its top and moves its
    // bottom 200 down.
    list.SetPivot({0.5f, 1.0f});
    auto& scroll = object.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&list);
    scroll.SetViewport(&window);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ScrollMovementType::Clamped);
    return {&list, &scroll};
}

}  // namespace kor::kit
