// The interface pieces the world map's overlays are made of: panels, translated labels and buttons,
// laid out by anchors in screen pixels.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "localization/ILocalizedString.h"

namespace kor {

class LocalizedText;

namespace worldmap_widgets {

inline constexpr engine::Color PanelColor{0.98f, 0.95f, 0.86f, 1.0f};
inline constexpr engine::Color InkColor{0.16f, 0.14f, 0.12f};
inline constexpr engine::Color GreenColor{0.30f, 0.69f, 0.25f};
inline constexpr engine::Color GoldColor{0.90f, 0.66f, 0.12f};
inline constexpr engine::Color BlueColor{0.20f, 0.49f, 0.78f};
inline constexpr engine::Color GreyColor{0.55f, 0.55f, 0.55f};

// A panel (plain-colour image) of `size` pixels, placed by its anchor and pivot in the parent.
engine::RectTransform& Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 position);
// A label spanning the anchors, whose text follows a localized string (LocalizedText).
LocalizedText& Label(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                     engine::Vector2 anchorMax, int fontSize, engine::Color color);
// A button of `size` pixels at the anchor, with a label; the click calls onClick while it is
// interactable.
engine::Button& Button(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                       engine::Vector2 size, engine::Color color, std::function<void()> onClick, LocalizedText** label);

}  // namespace worldmap_widgets
}  // namespace kor
