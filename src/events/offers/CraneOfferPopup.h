// The crane offer popup: the cranes on offer, their price (currencies, or the store product's
// price), the time left, and the buy button. A currency offer is bought here; a store offer starts
// the purchase through the scene's purchase flow, whose grant closes the popups and ends the offer.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "presentation/popups/Popup.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

class CraneOffer;
class CraneOfferManager;
class QuenStoreProduct;

class CraneOfferPopup final : public Popup {
public:
    static constexpr const char* ScreenName = "crane_offer";
    // Starts paying for a store product (the scene's purchase flow, which lies above the offers).
    using PurchaseStarter = std::function<void(const QuenStoreProduct& product)>;

    struct Parts {
        LocalizedText* Cranes = nullptr;
        engine::Image* PriceIcon = nullptr;
        engine::Text* Price = nullptr;
        engine::Text* Timer = nullptr;
        InteractableButton* BuyButton = nullptr;
        engine::GameObject* FourCranes = nullptr;
    };

    static CraneOfferPopup& Create(engine::GameObject& popupCanvas);
    void SetParts(const Parts& parts);

    using Popup::Initialize;
    // Not owned; the game outlives the scene.
    void Initialize(CraneOfferManager& manager, PurchaseStarter startPurchase);

    std::string AnalyticsScreenName() const override { return ScreenName; }
    void Open(PopupRequestPtr request) override;
    void OnBuyClicked();

    CraneOffer* Offer() const { return _offer; }
    bool CanBuy() const;
    std::string PriceText() const;

protected:
    void Closed() override;

private:
    engine::Routine TimerRoutine();

    engine::Handle<LocalizedText> _cranes;
    engine::Handle<engine::Image> _priceIcon;
    engine::Handle<engine::Text> _price, _timer;
    engine::Handle<InteractableButton> _buy;
    engine::Handle<engine::GameObject> _fourCranes;
    CraneOfferManager* _manager = nullptr;  // not owned
    PurchaseStarter _startPurchase;
    CraneOffer* _offer = nullptr;           // not owned; the manager's
    engine::Coroutine _timerRoutine;
};

}  // namespace kor
