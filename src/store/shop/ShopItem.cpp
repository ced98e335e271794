/*
 * Keeps a tile's click action, writes its price to the label if there is one, and shows or hides
 * the tile by switching its game object.
 */
#include "store/shop/ShopItem.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace kor {

void ShopItem::Initialize(std::function<void()> onClick, ILocalizedStringPtr price) {
    _onClick = std::move(onClick);
    ShowPrice(std::move(price));
}

void ShopItem::ShowPrice(ILocalizedStringPtr price) {
    // A null price empties the label, so no earlier price stays on it.
    if (engine::Text* label = _priceLabel.Get()) label->SetText(price != nullptr ? price->Translate() : std::string());
}

void ShopItem::OnItemClicked() {
    if (_onClick) _onClick();
}

void ShopItem::SetVisible(bool visible) { GetGameObject().SetActive(visible); }

bool ShopItem::IsVisible() const { return GetGameObject().ActiveSelf(); }

std::string ShopItem::PriceText() const {
    const engine::Text* label = _priceLabel.Get();
    return label != nullptr ? label->GetText() : std::string();
}

}  // namespace kor
