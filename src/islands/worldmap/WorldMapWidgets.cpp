/*
 * Builds small interface elements in code: each function creates a rect through loader_scene, adds
 * the components it needs and returns the part the caller goes on with. Button calls Label for its
 * own text.
 */
#include "islands/worldmap/WorldMapWidgets.h"

#include "engine/ui/Image.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "localization/LocalizedText.h"

namespace kor::worldmap_widgets {

engine::RectTransform& Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 position) {
    // The same anchor serves as minimum and maximum, so the panel keeps `size` whatever the
    // parent's size.
    engine::RectTransform& rect = loader_scene::CreateElement(name, parent, anchor, anchor, size, position);
    rect.SetPivot(pivot);
    rect.GetGameObject().AddComponent<engine::Image>().SetColor(PanelColor);
    return rect;
}

LocalizedText& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, int fontSize, engine::Color color) {
    engine::RectTransform& rect = loader_scene::CreateElement(name, parent, anchorMin, anchorMax);
    auto& text = rect.GetGameObject().AddComponent<engine::Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(color);
    // Labels also lie over buttons, where a text that took the raycast would stand between the
    // pointer and the button's image.
    text.SetRaycastTarget(false);
    auto& localized = rect.GetGameObject().AddComponent<LocalizedText>();
    localized.SetTextField(&text);
    return localized;
}

engine::Button& Button(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                       engine::Vector2 size, engine::Color color, std::function<void()> onClick, LocalizedText** label) {
    engine::RectTransform& rect = loader_scene::CreateElement(name, parent, anchor, anchor, size);
    rect.GetGameObject().AddComponent<engine::Image>().SetColor(color);
    auto& button = rect.GetGameObject().AddComponent<engine::Button>();
    if (onClick) button.OnClick().AddListener(std::move(onClick));
    // Anchors from (0, 0) to (1, 1) stretch the label over the whole button.
    LocalizedText& text = Label("Label", rect.GetGameObject(), {0, 0}, {1, 1}, 24, {1, 1, 1});
    // `label` is an optional way out for the text; callers that never change it pass null.
    if (label != nullptr) *label = &text;
    return button;
}

}  // namespace kor::worldmap_widgets
