// One deal of the key-deals popup: the building's picture (grey once bought, with the bought banner),
// its category, its key price on the buy button, and what the building costs otherwise (its price,
// or the level that unlocks it). The buttons work only while the deal is affordable and not bought.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

class BuildingImage;
class GameState;
class KeyDeal;

class KeyDealItem final : public engine::Component {
public:
    using BuyHandler = std::function<void(KeyDeal& deal)>;

    struct Parts {
        BuildingImage* Picture = nullptr;
        engine::GameObject* PurchasedBanner = nullptr;
        LocalizedText* Category = nullptr;
        engine::Image* PriceIcon = nullptr;
        engine::Text* Price = nullptr;
        engine::Image* OldPriceIcon = nullptr;
        LocalizedText* OldPrice = nullptr;
        InteractableButton* BuyButton = nullptr;
        engine::Image* BuyFace = nullptr;
        InteractableButton* FrameButton = nullptr;
    };

    KeyDealItem() { SetReceivesFrameCalls(false); }
    void SetParts(const Parts& parts);
    // The game state (not owned; it outlives the popup) and the popup's buy handler.
    void Initialize(GameState& gameState, BuyHandler onBuy);

    // Shows the deal (hidden for none or an invalid one).
    void RefreshKeyDeal(KeyDeal* deal);
    // The buttons and their style for the current balance.
    void RefreshPrice();
    void OnBuyClicked();

    KeyDeal* Deal() const { return _deal; }
    bool CanBuy() const;
    bool PurchasedBannerShown() const;

private:
    engine::Handle<BuildingImage> _picture;
    engine::Handle<engine::GameObject> _banner;
    engine::Handle<LocalizedText> _category, _oldPrice;
    engine::Handle<engine::Image> _priceIcon, _oldPriceIcon, _buyFace;
    engine::Handle<engine::Text> _price;
    engine::Handle<InteractableButton> _buyButton, _frameButton;
    GameState* _gameState = nullptr;  // not owned
    BuyHandler _onBuy;
    KeyDeal* _deal = nullptr;         // not owned; the manager's, valid until the set changes
};

}  // namespace kor
