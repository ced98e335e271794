/*
 * Builds the loader scenes' interface in layers: an image is an element with a colour, and the
 * progress bar is an element whose track and fill images are driven by a slider. Children hang
 * from the parent passed in, and the returned references let the caller go on setting them up.
 */
#include "foundation/loading/LoaderSceneLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/events/GraphicRaycaster.h"

namespace kor::loader_scene {

engine::GameObject& CreateCanvas(const std::string& name, int sortingOrder) {
    engine::GameObject& object = engine::GameObject::Create(name);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    object.AddComponent<engine::GraphicRaycaster>();
    return object;
}

// Anchors are fractions of the parent, so x from 0.25 to 0.75 spans the middle half of its width.
engine::RectTransform& CreateElement(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                     engine::Vector2 anchorMax, engine::Vector2 sizeDelta,
                                     engine::Vector2 anchoredPosition) {
    engine::GameObject& object = engine::GameObject::Create(name, parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
}

engine::Image& CreateImage(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, engine::Color color) {
    engine::RectTransform& rect = CreateElement(name, parent, anchorMin, anchorMax);
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Slider& CreateProgressBar(engine::GameObject& parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                  float height, engine::Color track, engine::Color fill) {
    // The height is added to the anchors' span, so both anchors need the same y for the bar to be
    // exactly that tall.
    engine::RectTransform& bar = CreateElement("ProgressBar", parent, anchorMin, anchorMax, {0, height});
    engine::GameObject& barObject = bar.GetGameObject();
    CreateImage("Track", barObject, {0, 0}, {1, 1}, track).SetRaycastTarget(false);
    // The negative size leaves the area 6 units smaller than the bar each way, so a bar 14 high
    // has a fill 8 high with the track showing around it.
    engine::RectTransform& fillArea = CreateElement("FillArea", barObject, {0, 0}, {1, 1}, {-6, -6});
    // Both anchors start at x = 0, which gives the fill no width until the slider widens it.
    engine::Image& fillImage = CreateImage("Fill", fillArea.GetGameObject(), {0, 0}, {0, 1}, fill);
    fillImage.SetRaycastTarget(false);

    auto& slider = barObject.AddComponent<engine::Slider>();
    slider.SetInteractable(false);
    // The range matches the 0..1 progress that Loader passes to SetProgress.
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.SetFillRect(fillImage.GetRectTransform());
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}

}  // namespace kor::loader_scene
