// The base of every tile of the shop: a price line and the action a tap on the tile runs, which the
// shop gives it. The tile is shown and hidden by the shop as its tab changes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "localization/ILocalizedString.h"

namespace kor {

class ShopItem : public engine::Component {
public:
    // Scene side: the label that shows the price (not owned; a child of the item).
    void SetPriceLabel(engine::Text* label) { _priceLabel = label; }

    // Shows the price and keeps the action (may be empty).
    void Initialize(std::function<void()> onClick, ILocalizedStringPtr price);
    // The tile's button: runs the action when there is one.
    void OnItemClicked();
    virtual void SetVisible(bool visible);
    bool IsVisible() const;

    // The price line as shown (empty before Initialize).
    std::string PriceText() const;

protected:
    // Shows another price on the same label.
    void ShowPrice(ILocalizedStringPtr price);

private:
    engine::Handle<engine::Text> _priceLabel;
    std::function<void()> _onClick;
};

}  // namespace kor
