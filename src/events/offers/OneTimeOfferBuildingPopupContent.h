// The one-time offer popup's building: its picture and name, the usual gold price struck through,
// and the price counting down from it to the offer's price before the discount badge pops in.
// Buying pays the discounted price in gold (through the more-gold popup when short).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/offers/OneTimeOfferPopupContentBase.h"
#include "foundation/values/Decimal.h"
#include "localization/LocalizedText.h"

namespace kor {

class BuildingImage;
class OneTimeOfferBuilding;

class OneTimeOfferBuildingPopupContent final : public OneTimeOfferPopupContentBase {
public:
    using Action = std::function<void()>;
    static constexpr float CountSeconds = 0.6f;
    static constexpr float PauseSeconds = 0.2f;

    struct Parts {
        BuildingImage* Picture = nullptr;
        LocalizedText* Name = nullptr;
        engine::Text* NormalPrice = nullptr;
        engine::Image* Strike = nullptr;
        engine::Text* Price = nullptr;
    };
    void SetParts(const Parts& parts);

    // The offer is not owned (the game's); the actions are the popup's.
    void Initialize(OneTimeOfferBuilding& offer, Action purchaseStarted, Action close, Action purchaseCancelled);
    void OnBuyClicked();

    engine::Routine AnimateInRoutine() override;
    void StopAnimation() override;

    std::string NormalPriceText() const;
    std::string PriceText() const;

private:
    void SetPrice(const Decimal& value);

    engine::Handle<BuildingImage> _picture;
    engine::Handle<LocalizedText> _name;
    engine::Handle<engine::Text> _normalPrice, _price;
    engine::Handle<engine::Image> _strike;
    OneTimeOfferBuilding* _offer = nullptr;  // not owned
    Action _purchaseStarted, _close, _purchaseCancelled;
    Decimal _normal, _discounted;
};

}  // namespace kor
