/*
 * Resolves a style type to a style in the scene's collection, then passes its two halves on: the
 * sprite to the image and the text style type to the label's own view.
 */
#include "presentation/widgets/styles/ButtonStyleView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/widgets/styles/ButtonStyleAssetCollection.h"

namespace kor {

void ButtonStyleView::ApplyStyle(ButtonStyleType style) {
    if (style == ButtonStyleType::None) return;
    // A scene without the collection ends in the same logged error as a type without a style, and
    // the button keeps its look.
    const ButtonStyleAssetCollection* collection =
        ButtonStyleAssetCollection::IsAvailable() ? ButtonStyleAssetCollection::Instance() : nullptr;
    const ButtonStyle* buttonStyle = collection != nullptr ? collection->GetAsset(style) : nullptr;
    if (buttonStyle == nullptr) {
        engine::Log::Error("No button style " +
                           enum_names::Format(EnumNames<ButtonStyleType>::Members, false, static_cast<std::int64_t>(style)) +
                           " for " + GetGameObject().Name());
        return;
    }
    ApplyStyle(*buttonStyle);
}

void ButtonStyleView::ApplyStyle(const ButtonStyle& buttonStyle) {
    // Image and label are independent; a null handle skips just its own half.
    if (engine::Image* image = _buttonImage.Get()) image->SetSprite(buttonStyle.ButtonImage());
    if (TextStyleView* text = _text.Get()) text->ApplyStyle(buttonStyle.TextStyleType());
}

}  // namespace kor
