/*
 * Shows one offer in whichever of two contents fits its kind and carries the player's answer back.
 * Open picks the content, hands it callbacks for a purchase that started, ended or was cancelled,
 * and starts the entrance: first the star, then the content's own animation. The _interactable
 * flag gates both click handlers, so a second tap can't start anything while an answer is pending.
 * Closed stops the animation and forgets the offer. SetParts and Initialize have to run before
 * Open, which reads the contents and the purchase starter they store.
 */
#include "events/offers/OneTimeOfferPopup.h"

#include <memory>
#include <utility>

#include "analytics/Analytics.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "events/offers/OneTimeOfferBuilding.h"
#include "events/offers/OneTimeOfferPopupRequest.h"
#include "events/offers/OneTimeOfferTreasureChest.h"
#include "foundation/application/Log.h"
#include "foundation/config/TreasureChestType.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

void OneTimeOfferPopup::SetParts(const Parts& parts) {
    _building = parts.Building;
    _chest = parts.Chest;
    _star = parts.Star;
    _buttons.clear();
    for (InteractableButton* button : parts.Buttons) _buttons.emplace_back(button);
}

void OneTimeOfferPopup::Initialize(GameState& gameState, PurchaseStarter startPurchase, LanguageCode languageCode) {
    _gameState = &gameState;
    _startPurchase = std::move(startPurchase);
    _languageCode = std::move(languageCode);
}

void OneTimeOfferPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    SetButtonsInteractable(true);
    const auto typed = GetRequest<OneTimeOfferPopupRequest>();
    _offer = typed != nullptr ? typed->OneTimeOffer() : nullptr;
    // The callbacks hold a handle instead of the raw pointer because they may run after the popup
    // is gone; each checks that it is still alive before touching it.
    engine::Handle<OneTimeOfferPopup> self(this);
    const auto started = [self] {
        if (OneTimeOfferPopup* popup = self.Get()) popup->SetButtonsInteractable(false);
    };
    const auto close = [self] {
        if (OneTimeOfferPopup* popup = self.Get()) popup->CloseNow();
    };
    const auto cancelled = [self] {
        if (OneTimeOfferPopup* popup = self.Get()) popup->SetButtonsInteractable(true);
    };
    OneTimeOfferBuildingPopupContent* building = _building.Get();
    OneTimeOfferTreasureChestPopupContent* chest = _chest.Get();
    // The popup can be opened again for the other kind of offer, so both contents are hidden
    // before one is chosen. Otherwise the previous one could stay visible beside it.
    if (building != nullptr) building->GetGameObject().SetActive(false);
    if (chest != nullptr) chest->GetGameObject().SetActive(false);
    _active = nullptr;
    std::string objectName;
    // The offer's concrete type chooses the content. A null offer fails both casts and ends in the
    // error branch, as does a building offer without building properties or a content that was
    // never set.
    if (auto* chestOffer = dynamic_cast<OneTimeOfferTreasureChest*>(_offer); chestOffer != nullptr && chest != nullptr) {
        chest->Initialize(*chestOffer, _startPurchase, started, close, cancelled, chestOffer->OriginalFormattedStorePrice(),
                          chestOffer->DiscountedFormattedStorePrice(), chestOffer->CurrentDiscountPercentage(),
                          _languageCode ? _languageCode() : std::string());
        chest->GetGameObject().SetActive(true);
        _active = chest;
        _screenSuffix = "treasure_chest";
        objectName = ToString(chestOffer->OfferedChestType());
    } else if (auto* buildingOffer = dynamic_cast<OneTimeOfferBuilding*>(_offer);
               buildingOffer != nullptr && building != nullptr && buildingOffer->GetBuildingProperties() != nullptr) {
        building->Initialize(*buildingOffer, started, close, cancelled);
        building->GetGameObject().SetActive(true);
        _active = building;
        _screenSuffix = "building";
        objectName = buildingOffer->GetBuildingProperties()->BaseKey();
    } else {
        Log::Error("Invalid OneTimeOffer type in OneTimeOfferPopup.");
        _screenSuffix.clear();
        // Returns straight after closing, so an offer that can't be shown starts no animation and
        // logs no view.
        Close(true);
        return;
    }
    // A routine left from an earlier opening would scale the same star as the new one, so it is
    // stopped first.
    if (_animation.IsRunning()) StopCoroutine(_animation);
    _animation = StartCoroutine(AnimationRoutine());
    // Both kinds of offer log this same event and are told apart by the object name; the level is
    // 0 if no game state was given.
    Analytics::LogOneTimeOfferView(ViewEvent, objectName, _gameState != nullptr ? _gameState->Level() : 0);
}

void OneTimeOfferPopup::OnBuyClicked() {
    if (!_interactable) return;
    if (auto* building = dynamic_cast<OneTimeOfferBuildingPopupContent*>(_active.Get())) {
        building->OnBuyClicked();
    } else if (auto* chest = dynamic_cast<OneTimeOfferTreasureChestPopupContent*>(_active.Get())) {
        chest->OnBuyClicked();
    }
}

void OneTimeOfferPopup::OnIgnoreClicked() {
    // Without a popup manager there is nobody to ask for the confirmation, so the tap does nothing
    // and the buttons stay usable.
    if (!_interactable || _offer == nullptr || Manager() == nullptr) return;
    // The buttons stay off while the question is open. Answering no turns them on again; after a
    // yes they stay off until the next Open.
    SetButtonsInteractable(false);
    engine::Handle<OneTimeOfferPopup> self(this);
    OneTimeOfferBase* offer = _offer;
    auto confirm = std::make_shared<GenericPopupRequest>(ConfirmScreenName, false);
    confirm->SetTexts(Localization::Key("confirmspend.sure"), Localization::Key("limited_time_offer_close"), nullptr)
        .SetGreenButton(Localization::Key("transfer_accept_confirm_yes"), nullptr,
                        [self, offer] {
                            OneTimeOfferPopup* popup = self.Get();
                            // The popup may have closed or moved on to another offer before the
                            // answer comes. The yes then counts for nothing: the offer isn't
                            // marked as ignored and the popup isn't closed.
                            if (popup == nullptr || popup->_offer != offer) return;
                            offer->IgnoreOffer();
                            popup->CloseNow();
                        })
        .SetRedButton(Localization::Key("transfer_accept_confirm_no"), nullptr,
                      [self] {
                          if (OneTimeOfferPopup* popup = self.Get()) popup->SetButtonsInteractable(true);
                      })
        .SetDismissable(false);
    Manager()->RequestPopup(std::move(confirm));
}

void OneTimeOfferPopup::SetButtonsInteractable(bool interactable) {
    _interactable = interactable;
    for (const engine::Handle<InteractableButton>& button : _buttons)
        if (InteractableButton* alive = button.Get()) alive->SetInteractable(interactable);
}

void OneTimeOfferPopup::CloseNow() {
    if (!IsOpen()) return;
    // Goes through the manager when there is one and the popup has a request, and closes directly
    // otherwise. A popup that isn't open is left alone, so a late callback does no harm.
    if (PopupManager* manager = Manager(); manager != nullptr && Request() != nullptr) {
        manager->ClosePopup(Request(), false);
    } else {
        Close(false);
    }
}

engine::Routine OneTimeOfferPopup::PlayStar() {
    engine::GameObject* star = _star.Get();
    if (star == nullptr) co_return;
    star->SetActive(true);
    for (float t = 0; t < StarSeconds; t += engine::Time::DeltaTime()) {
        // The star is looked up again on every frame, since it may be destroyed between two of
        // them. Its scale follows the elapsed share of StarSeconds: 0.1 s of 0.4 s gives 0.25.
        if (engine::GameObject* alive = _star.Get()) {
            const float scale = t / StarSeconds;
            alive->GetTransform().SetLocalScale({scale, scale, 1});
        }
        co_yield engine::NextFrame();
    }
    // The last frame of the loop falls short of full size, so the exact scale is set here.
    if (engine::GameObject* alive = _star.Get()) alive->GetTransform().SetLocalScale({1, 1, 1});
}

engine::Routine OneTimeOfferPopup::AnimationRoutine() {
    co_yield PlayStar();
    if (OneTimeOfferPopupContentBase* content = _active.Get()) co_yield content->AnimateInRoutine();
}

void OneTimeOfferPopup::Closed() {
    // Stopped before the star is reset, or a later frame would scale it up again.
    if (_animation.IsRunning()) StopCoroutine(_animation);
    _animation = {};
    if (engine::GameObject* star = _star.Get()) {
        star->GetTransform().SetLocalScale({0, 0, 1});
        star->SetActive(false);
    }
    if (OneTimeOfferPopupContentBase* content = _active.Get()) content->StopAnimation();
    // Also makes a confirmation that is still open harmless, because its offer no longer matches.
    _offer = nullptr;
    Popup::Closed();
}

}  // namespace kor
