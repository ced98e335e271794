// The build confirmation: the only place that starts, flips, finishes and cancels the builder's
// build or move. It opens with the builder's mode started for its request and closes with the mode
// finished (the building lands after its drop) or cancelled. Its three finish paths: Normal (a crane
// is checked for a new building, the price is paid, construction starts), Instant (the instant price
// is paid, construction is finished at once) and Warehouse (free; a crane for a new one).
//
// A bought building (Normal, Instant) is placed by the placement command through
// BuildingsManager::BuyBuilding: paid and placed in one call, so nothing is ever paid back. Its
// refusals are shown: "not enough" opens the more-cash-or-gold popup, which lets the player choose an
// offer without paying it; a crane busy since the crane test offers the hire again. An answer that
// comes later (a crane hired, an offer taken) asks the placement again from where the preview stands
// then; when the confirmation has ended meanwhile, or the building no longer fits, nothing happens
// and nothing is paid. A building from the warehouse lands when the drop ends; a new one's crane
// hire is paid right before it lands, and not at all when it cannot land (it stays in the
// warehouse). The confirm button uses the builder's fit test, which the placement uses too
// (mirroring included).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "buildings/Builder.h"
#include "buildings/confirm/BuildConfirmPopupRequest.h"
#include "city/commands/CommandAnswer.h"
#include "currency/Currencies.h"
#include "presentation/popups/Popup.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace kor {

class Builder;
class BuildingsManager;
class GameState;
class KorBuilding;

class BuildConfirmPopup : public Popup {
public:
    // The crane test before a new building: runs `available` with the hire cost (Currency::Invalid,
    // or the gold of an extra crane) or `cancel`. Without one every building gets its crane at once.
    using CraneCheck = std::function<void(std::function<void(const Currency& hireCost)> available,
                                          std::function<void()> cancel, std::int32_t requiredCranes)>;
    // The builder of the island that is open now (none while no island is).
    using BuilderLookup = std::function<Builder*()>;

    struct Services {
        BuildingsManager* buildingsManager = nullptr;  // not owned
        GameState* gameState = nullptr;                // not owned
        BuilderLookup currentBuilder;
        CraneCheck craneCheck;
    };

    // Builds the confirmation under the popup canvas: its cancel, flip and confirm buttons along the
    // bottom edge, which rise from below it; the island above stays free.
    static BuildConfirmPopup& Create(engine::GameObject& popupCanvas);

    std::string AnalyticsScreenName() const override { return "build_confirm"; }

    // The game's managers (not owned; they outlive the scene).
    void SetServices(Services services) { _services = std::move(services); }
    // Scene side: the flip button (interactable only for buildings that can mirror; may be null).
    void SetMirrorButton(engine::Button* button) { _mirrorButton = button; }

    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;

    void OnFinishClicked();
    void OnCancelClicked() { CancelAndClose(); }
    void OnFlipClicked();
    void CancelAndClose();
    void TryCancelBuild();

    bool BuildConfirmed() const { return _buildConfirmed; }

private:
    Builder* CurrentBuilder() const;
    void CloseSelf();
    void NormalFinish();
    void InstantFinish();
    void WarehouseFinish();
    // Buys the building where the preview stands, with the crane hired for it (Currency::Invalid:
    // none) and, when the player took an offer of the more-cash-or-gold popup, that offer as the
    // payment; a refusal is shown (see the header).
    void BuildAction(const Currency& craneHire, std::optional<Currencies> payment = std::nullopt);
    void CheckCrane(std::int32_t cranes, std::function<void(const Currency& hireCost)> available,
                    std::function<void()> cancel);
    // The more-cash-or-gold popup for what a price lacks; it pays nothing: an offer the player takes
    // is handed to `accepted`, a close without one runs `declined`.
    void OfferMissing(const CommandAnswer& refusal, std::int32_t maxGoldPrice,
                      std::function<void(const Currencies& offer)> accepted, std::function<void()> declined);

    Services _services;
    engine::Button* _mirrorButton = nullptr;  // not owned; a component of the popup's view
    BuildFinishType _finishType = BuildFinishType::Normal;
    BuildConfirmPopupRequest::BuildConfirmed _onBuildConfirmed;
    bool _isNewBuilding = false;
    Currency _price = Currency::Invalid;
    bool _buildConfirmed = false;
    // Bumped at every open and close: an answer (a crane hire, an offer) that comes after its
    // confirmation ended does nothing.
    std::uint64_t _session = 0;
};

}  // namespace kor
