/*
 * Looks a style type up in the shared collection and puts its sprite, colour and text style on
 * whichever of the three scene parts still exist.
 */
#include "store/shop/ShopFrameStyleView.h"

namespace kor {

void ShopFrameStyleView::ApplyStyle(ShopFrameStyleType type) {
    if (type == ShopFrameStyleType::None || !ShopFrameStyleAssetCollection::IsAvailable()) return;
    const ShopFrameStyle* style = ShopFrameStyleAssetCollection::Instance()->GetAsset(type);
    if (style == nullptr) return;
    ApplyStyle(*style);
    // Set only on this path; applying a style object directly leaves AppliedStyle unchanged.
    _applied = type;
}

void ShopFrameStyleView::ApplyStyle(const ShopFrameStyle& style) {
    if (engine::Image* frame = _frame.Get()) frame->SetSprite(style.FrameSprite);
    if (engine::Image* header = _header.Get()) header->SetColor(style.HeaderColor);
    if (TextStyleView* text = _headerText.Get()) text->ApplyStyle(style.HeaderTextStyle);
}

}  // namespace kor
