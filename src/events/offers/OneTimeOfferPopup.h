// The one-time offer popup: a discounted chest sold in the store or a gold building sold for less
// gold, the usual price struck through and the discount badge popping in after a star. Buying it or
// refusing it (after a confirmation) closes it; while a purchase or the confirmation is under way
// its buttons take no taps.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "events/offers/OneTimeOfferBuildingPopupContent.h"
#include "events/offers/OneTimeOfferTreasureChestPopupContent.h"
#include "presentation/popups/Popup.h"
#include "presentation/widgets/InteractableButton.h"

namespace kor {

class GameState;
class OneTimeOfferBase;

class OneTimeOfferPopup final : public Popup {
public:
    static constexpr const char* ScreenNamePrefix = "one_time_offer_";
    static constexpr const char* ViewEvent = "one_time_offer_building_seen";
    static constexpr const char* ConfirmScreenName = "one_time_offer_confirm_close";
    static constexpr float StarSeconds = 0.4f;
    using PurchaseStarter = OneTimeOfferTreasureChestPopupContent::PurchaseStarter;
    // The publisher's code of the language shown ("zh", "en", "bs").
    using LanguageCode = std::function<std::string()>;

    struct Parts {
        OneTimeOfferBuildingPopupContent* Building = nullptr;
        OneTimeOfferTreasureChestPopupContent* Chest = nullptr;
        engine::GameObject* Star = nullptr;
        std::vector<InteractableButton*> Buttons;
    };

    static OneTimeOfferPopup& Create(engine::GameObject& popupCanvas);
    void SetParts(const Parts& parts);

    using Popup::Initialize;
    // The game state gives the player's level; none is owned and all outlive the scene.
    void Initialize(GameState& gameState, PurchaseStarter startPurchase, LanguageCode languageCode);

    std::string AnalyticsScreenName() const override { return std::string(ScreenNamePrefix) + _screenSuffix; }
    void Open(PopupRequestPtr request) override;
    void OnIgnoreClicked();
    void OnBuyClicked();

    OneTimeOfferBase* Offer() const { return _offer; }
    bool ButtonsInteractable() const { return _interactable; }
    OneTimeOfferPopupContentBase* ActiveContent() const { return _active.Get(); }
    OneTimeOfferBuildingPopupContent* BuildingContent() const { return _building.Get(); }
    OneTimeOfferTreasureChestPopupContent* ChestContent() const { return _chest.Get(); }

protected:
    void Closed() override;

private:
    void SetButtonsInteractable(bool interactable);
    // Closes whether or not the buttons take taps.
    void CloseNow();
    engine::Routine AnimationRoutine();
    engine::Routine PlayStar();

    engine::Handle<OneTimeOfferBuildingPopupContent> _building;
    engine::Handle<OneTimeOfferTreasureChestPopupContent> _chest;
    engine::Handle<OneTimeOfferPopupContentBase> _active;
    engine::Handle<engine::GameObject> _star;
    std::vector<engine::Handle<InteractableButton>> _buttons;
    GameState* _gameState = nullptr;  // not owned
    PurchaseStarter _startPurchase;
    LanguageCode _languageCode;
    OneTimeOfferBase* _offer = nullptr;  // not owned; the manager's
    std::string _screenSuffix;
    bool _interactable = true;
    engine::Coroutine _animation;
};

}  // namespace kor
