/*
 * Places interface elements for the kit by handing over to the loader scenes' CreateElement. At
 * and Filled both go through Create, and Filled then adds an image dressed in the given colour.
 */
#include "presentation/widgets/kit/Element.h"

#include "foundation/loading/LoaderSceneLayout.h"
#include "presentation/widgets/kit/Skin.h"

namespace kor::kit {

engine::RectTransform& Element::Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                       engine::Vector2 anchorMax, engine::Vector2 sizeDelta,
                                       engine::Vector2 anchoredPosition) {
    return loader_scene::CreateElement(name, parent, anchorMin, anchorMax, sizeDelta, anchoredPosition);
}

engine::RectTransform& Element::At(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                   engine::Vector2 size, engine::Vector2 anchoredPosition) {
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the element's
    // full size. Stretched from {0, 0} to {1, 1} instead, a sizeDelta of -20 in a parent 300 wide
    // would give 280.
    return Create(name, parent, anchor, anchor, size, anchoredPosition);
}

engine::Image& Element::Filled(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, engine::Color color, engine::Vector2 sizeDelta,
                               engine::Vector2 anchoredPosition) {
    auto& image = Create(name, parent, anchorMin, anchorMax, sizeDelta, anchoredPosition)
                      .GetGameObject()
                      .AddComponent<engine::Image>();
    Skin::Dress(image, color);
    return image;
}

}  // namespace kor::kit
