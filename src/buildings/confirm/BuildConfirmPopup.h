// The build confirmation: the only place that starts, flips, finishes and cancels the builder's
// build or move. It opens with the builder's mode started for its request and closes with the mode
// finished (the building lands after its drop) or cancelled. Its three finish paths: Normal (a crane
// is checked for a new building, the price is paid, construction starts), Instant (the instant price
// is paid, construction is finished at once) and Warehouse (free; a crane for a new one).
//
// The confirm button uses the builder's fit test, which the final placement uses too (mirroring
// included). When the placement fails at the end of the drop, what was paid is given back (a
// warehouse building simply stays in the warehouse), and the confirmed callback never runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "buildings/Builder.h"
#include "buildings/confirm/BuildConfirmPopupRequest.h"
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
    void BuildAction(const Currency& extraGold);
    void CheckCrane(std::int32_t cranes, std::function<void(const Currency& hireCost)> available,
                    std::function<void()> cancel);
    // What runs when a paid building could not land: the payment goes back.
    Builder::PlacementFailed RefundOnFailure(Currencies paid) const;

    Services _services;
    engine::Button* _mirrorButton = nullptr;  // not owned; a component of the popup's view
    BuildFinishType _finishType = BuildFinishType::Normal;
    BuildConfirmPopupRequest::BuildConfirmed _onBuildConfirmed;
    bool _isNewBuilding = false;
    Currency _price = Currency::Invalid;
    bool _buildConfirmed = false;
    // Bumped at every open and close: a payment answered after its confirmation ended is refunded.
    std::uint64_t _session = 0;
};

}  // namespace kor
