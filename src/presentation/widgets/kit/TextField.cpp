/*
 * Builds the field as one filled box that carries the InputField, then creates its text,
 * placeholder, selection and caret and hands each to the field, which the caller gets back by
 * reference.
 */
#include "presentation/widgets/kit/TextField.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor::kit {

engine::InputField& TextField::Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                      engine::Vector2 anchorMax, const char* placeholderKey, bool password,
                                      int characterLimit) {
    engine::GameObject& box = Element::Filled(name, parent, anchorMin, anchorMax, Palette::White).GetGameObject();
    auto& field = box.AddComponent<engine::InputField>();
    // The anchors leave 4% of the box's width free on each side: in a box 400 wide, 16 left and
    // right, 368 for the text. The placeholder uses the same anchors, size and alignment, so both
    // start at the same spot.
    engine::Text& text = Label::Plain("Text", box, {0.04f, 0}, {0.96f, 1}, 26, engine::TextAnchor::MiddleLeft);
    // The text, the selection and the caret let the pointer through, so a tap on them reaches the
    // box.
    text.SetRaycastTarget(false);
    field.SetTextComponent(&text);
    LocalizedText& placeholder =
        Label::Localized("Placeholder", box, {0.04f, 0}, {0.96f, 1}, 26, engine::TextAnchor::MiddleLeft, Palette::Grey);
    placeholder.SetLocalizedString(Localization::Key(placeholderKey));
    field.SetPlaceholder(placeholder.GetGameObject().GetComponent<engine::Text>());
    engine::Image& selection =
        Element::Filled("Selection", text.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::Blue, {0, 30});
    selection.SetRaycastTarget(false);
    // The palette's blue again, with alpha 0.35 so that what lies beneath shows through.
    selection.SetColor({0.22f, 0.50f, 0.80f, 0.35f});
    field.SetSelectionGraphic(&selection);
    engine::Image& caret = Element::Filled("Caret", text.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, Palette::Ink, {3, 32});
    caret.SetRaycastTarget(false);
    field.SetCaretGraphic(&caret);
    if (password) field.SetContentType(engine::InputContentType::Password);
    field.SetCharacterLimit(characterLimit);
    return field;
}

}  // namespace kor::kit
