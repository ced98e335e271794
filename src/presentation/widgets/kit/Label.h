// The kit's labels: a plain one whose text code sets, a localized one that shows a translatable text
// and translates it again when the language changes (LocalizedText), optionally in a named text
// style, and an outline that keeps a label readable over a busy picture. None takes taps.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/Sizes.h"
#include "presentation/widgets/styles/TextStyleType.h"

namespace kor::kit {

class Label {
public:
    Label() = delete;

    // Every label of the kit fits its box: it shrinks down to Sizes::MinFontScale of its size, then
    // wraps (a title keeps to one line); SetFit on the label declares other limits.
    // A label spanning the anchors inside the parent.
    static engine::Text& Plain(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, int fontSize,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               engine::Color color = Palette::Ink);
    // The same label on an element that exists already.
    static engine::Text& AddTo(engine::GameObject& element, int fontSize,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                               engine::Color color = Palette::Ink);
    // A popup's title: white with a dark outline on the kit's ribbon ("<name>Ribbon", a sibling drawn
    // under it, a little narrower than the label's anchors).
    static engine::Text& Title(const std::string& name, engine::GameObject& panel, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax, int fontSize = Sizes::TitleFont);
    // A plain label that follows a translatable text from now on (its alignment mirrored in
    // right-to-left languages).
    static LocalizedText& Localize(engine::Text& label);
    // A localized label spanning the anchors; a style other than None gives it that named look.
    static LocalizedText& Localized(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                    engine::Vector2 anchorMax, int fontSize,
                                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                                    engine::Color color = Palette::Ink, TextStyleType style = TextStyleType::None);
    // An outline around the label's letters.
    static engine::Outline& Outline(engine::Text& label, engine::Color color, engine::Vector2 distance);
};

}  // namespace kor::kit
