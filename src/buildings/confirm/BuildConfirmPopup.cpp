/*
 * Drives the builder from an opened request to a confirmed or cancelled placement. Open starts the
 * builder's mode, OnFinishClicked picks one of three finish paths, and these end in a move, a
 * purchase (BuildAction) or a warehouse placement (WarehouseAction). Crane and currency questions
 * are answered through callbacks that may come late, so they carry the session number they were
 * asked in and do nothing once it has changed. Success sets _buildConfirmed before the popup
 * closes, because Close cancels whatever is still unconfirmed.
 */
#include "buildings/confirm/BuildConfirmPopup.h"

#include <utility>

#include "buildings/BuildingPresentation.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/KorBuilding.h"
#include "buildings/preview/PreviewBuilding.h"
#include "city/commands/PlaceFromWarehouse.h"
#include "city/commands/PlaceNewBuilding.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "islands/commands/MissingCurrencyOffer.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {

// Played for a purchase only; moves and warehouse placements finish without it.
void PlayPlaceSound() {
    BuildingPresentation::PlayClip(Clip::PlaceBuilding);
}

}  // namespace

// Looked up anew at each use, since the open island can change or be gone between a question and
// its answer; callers must handle null.
Builder* BuildConfirmPopup::CurrentBuilder() const {
    return _services.currentBuilder ? _services.currentBuilder() : nullptr;
}

void BuildConfirmPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    // With the counter at 0 the first open makes it 1 and the close 2. A crane answer asked for in
    // session 1 is then ignored, even if the popup has been reopened as session 3.
    ++_session;
    _buildConfirmed = false;
    auto typed = GetRequest<BuildConfirmPopupRequest>();
    _price = typed->Cost();
    _finishType = typed->FinishType();
    _onBuildConfirmed = typed->OnBuildConfirmed();
    _isNewBuilding = typed->IsNewBuilding();
    // Name, level and cash flag are kept instead of a list position, because WarehouseAction
    // searches for the entry at the moment of placing.
    if (auto warehouse = std::dynamic_pointer_cast<BuildConfirmWarehousePopupRequest>(typed)) {
        _warehouseName = warehouse->BuildingProperties() != nullptr ? warehouse->BuildingProperties()->BaseKey() : "";
        _warehouseLevel = warehouse->Level();
        _warehouseCash = warehouse->IsCashBuilding();
    }
    if (_mirrorButton != nullptr)
        _mirrorButton->SetInteractable(typed->BuildingProperties() != nullptr && typed->BuildingProperties()->CanMirror());
    Builder* builder = CurrentBuilder();
    // The popup stays open here with no build running; a tap on confirm then finds no running
    // build and closes it.
    if (builder == nullptr || typed->BuildingProperties() == nullptr) {
        engine::Log::Warning("Nothing to build: no island or no building");
        return;
    }
    if (typed->IsMoving()) {
        if (KorBuilding* building = typed->Building()) builder->BeginMove(*building, typed->MoveCameraToTarget());
    } else {
        builder->BeginBuild(*typed->BuildingProperties(), typed->MoveCameraToTarget(), typed->IsNewBuilding(),
                            typed->IsCashBuilding());
    }
}

void BuildConfirmPopup::Close(bool instant) {
    // Must run before the flag is reset: a confirmed build may still be playing its drop, and
    // clearing _buildConfirmed first would let this call cancel it. After an unconfirmed close it
    // takes the preview away.
    TryCancelBuild();
    _buildConfirmed = false;
    ++_session;
    Popup::Close(instant);
}

void BuildConfirmPopup::TryCancelBuild() {
    Builder* builder = CurrentBuilder();
    if (builder != nullptr && builder->IsBuilding() && !_buildConfirmed) builder->CancelBuild();
}

void BuildConfirmPopup::CloseSelf() {
    // Goes through the manager, not straight to Close, so that the popup queue learns of it; the
    // close is instant when no animation can play.
    if (Manager() != nullptr && Request()) Manager()->ClosePopup(Request(), !CanPlayCloseAnimation());
}

void BuildConfirmPopup::CancelAndClose() {
    // Cancels right away instead of waiting for Close to do it. Close tries again later, which
    // does nothing once the builder is no longer building.
    TryCancelBuild();
    OnCloseClicked();
}

void BuildConfirmPopup::OnFlipClicked() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || builder->PreviewTile() == nullptr) return;
    builder->UpdateMirrored(!builder->PreviewTile()->Mirrored());
}

void BuildConfirmPopup::OnFinishClicked() {
    // The second test stops a repeated tap from placing or paying again between the confirmation
    // and the close.
    if (!IsOpen() || _buildConfirmed) return;
    switch (_finishType) {
        case BuildFinishType::Normal: NormalFinish(); break;
        case BuildFinishType::Instant: InstantFinish(); break;
        case BuildFinishType::Warehouse: WarehouseFinish(); break;
    }
}

void BuildConfirmPopup::CheckCrane(std::int32_t cranes, std::function<void(const Currency& hireCost)> available,
                                   std::function<void()> cancel) {
    if (_services.craneCheck) {
        _services.craneCheck(std::move(available), std::move(cancel), cranes);
    } else {
        // Runs the placement before CheckCrane returns, so callers must have captured all they
        // need by then and do nothing afterwards.
        available(Currency::Invalid);
    }
}

void BuildConfirmPopup::OfferMissing(const CommandAnswer& refusal, std::int32_t maxGoldPrice,
                                     std::function<void(const Currencies& offer)> accepted,
                                     std::function<void()> declined) {
    // The purchase pays the offer itself (or refuses it): the popup only lets the player choose.
    OfferMissingCurrencies(_services.gameState, refusal, maxGoldPrice, std::move(accepted), std::move(declined));
}

// Serves both moves and new buildings; the preview's status decides which. A move costs nothing
// and needs no crane, so it is executed directly, while a new building goes through the crane test
// to BuildAction.
void BuildConfirmPopup::NormalFinish() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || !builder->IsBuilding()) {
        // No build is running, so there is nothing to confirm and the popup only has to go away.
        TryCancelBuild();
        CloseSelf();
        return;
    }
    // Leaves the popup open so the player can drag the preview to a cell where it fits.
    if (!builder->CanBuild()) return;
    PreviewBuilding* preview = builder->PreviewTile();
    if (preview != nullptr && preview->Status() == GridTile::GridTileStatus::Moving) {
        // Moved in the model and the save at once; the drop shows it. A refusal changes nothing.
        if (!builder->ExecuteMove().Allowed()) return;
        _buildConfirmed = true;
        // Copied because the drop may end after this popup has closed or been opened for another
        // request, which would overwrite the member.
        BuildConfirmPopupRequest::BuildConfirmed confirmed = _onBuildConfirmed;
        builder->FinishBuild([confirmed](KorBuilding& building) {
            if (confirmed) confirmed(building);
        });
        CloseSelf();
        return;
    }
    KorBuilding* building = builder->CurrentBuilding();
    // One crane is assumed when the building or its properties cannot be read.
    const std::int32_t cranes =
        building != nullptr && building->BuildingProperties() != nullptr ? building->BuildingProperties()->ConstructionCranes() : 1;
    const std::uint64_t session = _session;
    CheckCrane(
        cranes,
        [this, session](const Currency& hireCost) {
            if (session != _session) return;
            BuildAction(hireCost.IsValid() ? hireCost : Currency::Invalid);
        },
        [this, session] {
            if (session == _session) CancelAndClose();
        });
}

// Can run several times for one confirmation: first without a payment, then again with a hired
// crane or an accepted offer. Each run builds a fresh placement from the preview's current
// position, so an answer that comes after a drag applies to the new cell.
void BuildConfirmPopup::BuildAction(const Currency& craneHire, std::optional<Currencies> payment) {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || !builder->IsBuilding() || _services.buildingsManager == nullptr) return;
    PlaceNewBuilding::Request purchase;
    purchase.cost = _price;
    purchase.instant = _finishType == BuildFinishType::Instant;
    purchase.craneHire = craneHire;
    purchase.payment = payment;
    // Empty when the builder has no placement to offer; nothing has been paid at this point.
    const std::optional<PlaceNewBuilding> placement = builder->NewBuildingPlacement(std::move(purchase));
    if (!placement || placement->GetRequest().properties == nullptr) return;
    const BuildingProperties& properties = *placement->GetRequest().properties;
    const CommandAnswer answer = _services.buildingsManager->BuyBuilding(*placement);
    const std::uint64_t session = _session;
    switch (answer.reason) {
        case CommandReason::Allowed: {
            // Paid, on the island and in the save: the drop only shows it landing.
            _buildConfirmed = true;
            BuildConfirmPopupRequest::BuildConfirmed confirmed = _onBuildConfirmed;
            builder->FinishBuild([confirmed](KorBuilding& landed) {
                if (confirmed) confirmed(landed);
            });
            PlayPlaceSound();
            // Close follows from here and skips the cancel, because _buildConfirmed is already
            // set.
            CloseSelf();
            return;
        }
        case CommandReason::NotEnoughCurrency:
            // The popup stays open with the preview; an offer taken is paid by the purchase itself.
            OfferMissing(answer, properties.GoldCostAtMax(),
                         [this, session, craneHire](const Currencies& offer) {
                             // The crane hire is passed on with the offer; without it the retry
                             // would ask for a crane the player has already agreed to hire.
                             if (session == _session) BuildAction(craneHire, offer);
                         },
                         {});
            return;
        case CommandReason::NoCraneAvailable:
            // A crane was taken since the crane test: the hire is offered again.
            CheckCrane(
                properties.ConstructionCranes(),
                [this, session, payment](const Currency& hireCost) {
                    if (session != _session) return;
                    // No hire cost means the crane test sees a free crane while the placement was
                    // just refused for lack of one. Retrying would get the same refusal, and
                    // without a crane service the two would call each other endlessly.
                    if (!hireCost.IsValid()) {
                        engine::Log::Warning("The crane test and the placement disagree: nothing is bought");
                        return;
                    }
                    // Keeps an offer taken earlier, so the player is not asked for it twice.
                    BuildAction(hireCost, payment);
                },
                [this, session] {
                    if (session == _session) CancelAndClose();
                });
            return;
        default:
            // It does not fit where the preview stands (any more): nothing happens.
            return;
    }
}

void BuildConfirmPopup::InstantFinish() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || !builder->IsBuilding()) {
        TryCancelBuild();
        CloseSelf();
        return;
    }
    PreviewBuilding* preview = builder->PreviewTile();
    // Accepts only a new building's preview; one in the Moving state is left alone, as a move has
    // no instant price.
    if (!builder->CanBuild() || preview == nullptr || preview->Status() != GridTile::GridTileStatus::Preview) return;
    // No crane: built at once, its construction finished in the record it is placed with.
    BuildAction(Currency::Invalid);
}

void BuildConfirmPopup::WarehouseFinish() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || !builder->IsBuilding()) {
        TryCancelBuild();
        CloseSelf();
        return;
    }
    if (!builder->CanBuild()) return;
    // A building stored earlier comes back finished: no crane.
    if (!_isNewBuilding) {
        // An invalid currency stands for "no hire to pay".
        WarehouseAction(Currency::Invalid);
        return;
    }
    KorBuilding* building = builder->CurrentBuilding();
    const std::int32_t cranes =
        building != nullptr && building->BuildingProperties() != nullptr ? building->BuildingProperties()->ConstructionCranes() : 1;
    const std::uint64_t session = _session;
    CheckCrane(
        cranes,
        [this, session](const Currency& hireCost) {
            if (session == _session) WarehouseAction(hireCost.IsValid() ? hireCost : Currency::Invalid);
        },
        [this, session] {
            // Closing is enough to cancel: Close calls TryCancelBuild while the build is still
            // unconfirmed.
            if (session == _session) CloseSelf();
        });
}

// Takes the stored entry out and places it in one command, so a refusal leaves both the warehouse
// and the preview as they were. Like BuildAction it may run again after an answer, and it repeats
// the search and the placement each time.
void BuildConfirmPopup::WarehouseAction(const Currency& craneHire) {
    Builder* builder = CurrentBuilder();
    BuildingWarehouseManager* warehouse = builder != nullptr ? builder->Warehouse() : nullptr;
    if (builder == nullptr || !builder->IsBuilding() || warehouse == nullptr) return;
    // The entry as it stands now: others may have left the list since the warehouse was shown.
    const std::optional<std::int32_t> index =
        warehouse->FindBuilding(_warehouseName, _warehouseLevel, _warehouseCash, _isNewBuilding);
    if (!index) {
        engine::Log::Warning("The building is no longer in the warehouse: nothing is placed");
        // No retry can succeed without the entry, so the preview goes as well.
        CancelAndClose();
        return;
    }
    PlaceFromWarehouse::Request request;
    request.index = *index;
    request.newBuilding = _isNewBuilding;
    request.craneHire = craneHire;
    std::optional<PlaceFromWarehouse> placement = builder->WarehousePlacement(*warehouse, std::move(request));
    if (!placement) return;
    const CommandAnswer answer = placement->Execute();
    const std::uint64_t session = _session;
    switch (answer.reason) {
        case CommandReason::Allowed: {
            // Out of the warehouse, on the island and in the save (the hire paid): the drop shows it.
            _buildConfirmed = true;
            BuildConfirmPopupRequest::BuildConfirmed confirmed = _onBuildConfirmed;
            builder->FinishBuild([confirmed](KorBuilding& landed) {
                if (confirmed) confirmed(landed);
            });
            CloseSelf();
            return;
        }
        case CommandReason::NotEnoughCurrency:
            // Not enough gold for the hire: the popup says so (it pays nothing); a purchase made
            // there lets the placement be asked again, a close closes this too.
            OfferMissing(answer, 0,
                         [this, session, craneHire](const Currencies&) {
                             // The offer itself is not used: the request has no payment field set,
                             // so the retry pays the hire from what the player holds by then.
                             if (session == _session) WarehouseAction(craneHire);
                         },
                         [this, session] {
                             if (session == _session) CloseSelf();
                         });
            return;
        case CommandReason::NoCraneAvailable: {
            // A crane was taken since the crane test: the hire is offered again.
            const KorBuilding* building = builder->CurrentBuilding();
            CheckCrane(
                building != nullptr && building->BuildingProperties() != nullptr
                    ? building->BuildingProperties()->ConstructionCranes()
                    : 1,
                [this, session](const Currency& hireCost) {
                    if (session != _session) return;
                    // The same guard as in BuildAction: a retry without a hire would be refused
                    // again.
                    if (!hireCost.IsValid()) {
                        engine::Log::Warning("The crane test and the placement disagree: nothing is placed");
                        return;
                    }
                    WarehouseAction(hireCost);
                },
                [this, session] {
                    if (session == _session) CloseSelf();
                });
            return;
        }
        default:
            // It does not fit where the preview stands (any more): nothing happens.
            return;
    }
}

}  // namespace kor
