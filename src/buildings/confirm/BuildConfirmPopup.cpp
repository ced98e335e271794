#include "buildings/confirm/BuildConfirmPopup.h"

#include <utility>

#include "buildings/BuildingPresentation.h"
#include "buildings/BuildingsManager.h"
#include "buildings/KorBuilding.h"
#include "buildings/preview/PreviewBuilding.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {

void PlayPlaceSound() {
    BuildingPresentation::PlayClip(Clip::PlaceBuilding);
}

}  // namespace

Builder* BuildConfirmPopup::CurrentBuilder() const {
    return _services.currentBuilder ? _services.currentBuilder() : nullptr;
}

void BuildConfirmPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    ++_session;
    _buildConfirmed = false;
    auto typed = GetRequest<BuildConfirmPopupRequest>();
    _price = typed->Cost();
    _finishType = typed->FinishType();
    _onBuildConfirmed = typed->OnBuildConfirmed();
    _isNewBuilding = typed->IsNewBuilding();
    if (_mirrorButton != nullptr)
        _mirrorButton->SetInteractable(typed->BuildingProperties() != nullptr && typed->BuildingProperties()->CanMirror());
    Builder* builder = CurrentBuilder();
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
    if (Manager() != nullptr && Request()) Manager()->ClosePopup(Request(), !CanPlayCloseAnimation());
}

void BuildConfirmPopup::CancelAndClose() {
    TryCancelBuild();
    OnCloseClicked();
}

void BuildConfirmPopup::OnFlipClicked() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || builder->PreviewTile() == nullptr) return;
    builder->UpdateMirrored(!builder->PreviewTile()->Mirrored());
}

void BuildConfirmPopup::OnFinishClicked() {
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
        available(Currency::Invalid);
    }
}

Builder::PlacementFailed BuildConfirmPopup::RefundOnFailure(Currencies paid) const {
    GameState* state = _services.gameState;
    return [state, paid = std::move(paid)](const BuildingProperties& properties) {
        engine::Log::Warning("The " + properties.BaseKey() + " could not be placed: its price is given back");
        if (state != nullptr) state->RefundCurrencies(paid);
    };
}

void BuildConfirmPopup::NormalFinish() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || !builder->IsBuilding()) {
        TryCancelBuild();
        CloseSelf();
        return;
    }
    if (!builder->CanBuild()) return;
    PreviewBuilding* preview = builder->PreviewTile();
    if (preview != nullptr && preview->Status() == GridTile::GridTileStatus::Moving) {
        _buildConfirmed = true;
        BuildConfirmPopupRequest::BuildConfirmed confirmed = _onBuildConfirmed;
        builder->FinishBuild([confirmed](KorBuilding& building) {
            if (confirmed) confirmed(building);
        });
        CloseSelf();
        return;
    }
    KorBuilding* building = builder->CurrentBuilding();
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

void BuildConfirmPopup::BuildAction(const Currency& extraGold) {
    Builder* builder = CurrentBuilder();
    KorBuilding* building = builder != nullptr ? builder->CurrentBuilding() : nullptr;
    if (building == nullptr || building->BuildingProperties() == nullptr || _services.buildingsManager == nullptr) return;
    const Decimal extra = extraGold.IsValid() ? extraGold.Value() : Decimal(0);
    const std::uint64_t session = _session;
    const PreviewBuilding* preview = builder->PreviewTile();
    _services.buildingsManager->BuyBuilding(
        *building->BuildingProperties(), _price, extra, false,
        [this, session, preview](bool success, const Currencies& spent) {
            if (!success) return;
            Builder* current = CurrentBuilder();
            // Paid after the confirmation ended (the top-up popup answered late): nothing to place.
            if (session != _session || current == nullptr || current->PreviewTile() != preview || !current->CanBuild()) {
                if (_services.gameState != nullptr) _services.gameState->RefundCurrencies(spent);
                return;
            }
            _buildConfirmed = true;
            BuildConfirmPopupRequest::BuildConfirmed confirmed = _onBuildConfirmed;
            current->FinishBuild(
                [confirmed](KorBuilding& landed) {
                    if (confirmed) confirmed(landed);
                },
                RefundOnFailure(spent));
            PlayPlaceSound();
            CloseSelf();
        });
}

void BuildConfirmPopup::InstantFinish() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || !builder->IsBuilding()) {
        TryCancelBuild();
        CloseSelf();
        return;
    }
    PreviewBuilding* preview = builder->PreviewTile();
    if (!builder->CanBuild() || preview == nullptr || preview->Status() != GridTile::GridTileStatus::Preview) return;
    KorBuilding* building = builder->CurrentBuilding();
    if (building == nullptr || building->BuildingProperties() == nullptr || _services.buildingsManager == nullptr) return;
    const std::uint64_t session = _session;
    _services.buildingsManager->BuyBuilding(
        *building->BuildingProperties(), _price, Decimal(0), true,
        [this, session, preview](bool success, const Currencies& spent) {
            if (!success) return;
            Builder* current = CurrentBuilder();
            if (session != _session || current == nullptr || current->PreviewTile() != preview || !current->CanBuild()) {
                if (_services.gameState != nullptr) _services.gameState->RefundCurrencies(spent);
                return;
            }
            _buildConfirmed = true;
            BuildConfirmPopupRequest::BuildConfirmed confirmed = _onBuildConfirmed;
            current->FinishBuild(
                [confirmed](KorBuilding& landed) {
                    // Paid in full: the construction is finished for free; the opening banner follows.
                    landed.SpeedupConstruction();
                    if (confirmed) confirmed(landed);
                },
                RefundOnFailure(spent));
            PlayPlaceSound();
            CloseSelf();
        });
}

void BuildConfirmPopup::WarehouseFinish() {
    Builder* builder = CurrentBuilder();
    if (builder == nullptr || !builder->IsBuilding()) {
        TryCancelBuild();
        CloseSelf();
        return;
    }
    if (!builder->CanBuild()) return;
    const std::uint64_t session = _session;
    // The building stays in the warehouse until it has landed (the confirmed callback takes it out).
    auto finish = [this, session](bool success, Currencies paid) {
        if (session != _session) {
            if (success && _services.gameState != nullptr) _services.gameState->RefundCurrencies(paid);
            return;
        }
        Builder* current = CurrentBuilder();
        if (success && current != nullptr && current->IsBuilding()) {
            _buildConfirmed = true;
            BuildConfirmPopupRequest::BuildConfirmed confirmed = _onBuildConfirmed;
            current->FinishBuild(
                [confirmed](KorBuilding& landed) {
                    if (confirmed) confirmed(landed);
                },
                RefundOnFailure(std::move(paid)));
        }
        CloseSelf();
    };
    if (!_isNewBuilding) {
        finish(true, Currencies());
        return;
    }
    KorBuilding* building = builder->CurrentBuilding();
    const std::int32_t cranes =
        building != nullptr && building->BuildingProperties() != nullptr ? building->BuildingProperties()->ConstructionCranes() : 1;
    CheckCrane(
        cranes,
        [this, finish](const Currency& hireCost) {
            if (!hireCost.IsValid() || _services.gameState == nullptr) {
                finish(true, Currencies());
                return;
            }
            _services.gameState->SpendCurrencies(hireCost, CurrenciesSpentReason::CraneHire,
                                                 [finish](bool success, const Currencies& spent) { finish(success, spent); });
        },
        [this, session] {
            if (session == _session) CloseSelf();
        });
}

}  // namespace kor
