// Sends the airship to an unlocked world-map island: free, as a timed travel of the connection's
// duration, or at once for the gold price of that duration. A successful send closes every island
// overlay; cancel removes this one.
#pragma once

#include <cstdint>

#include "currency/Currency.h"
#include "economy/properties/IslandId.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "presentation/hud/Overlay.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

class LocalizedText;
class WorldMap;

class IslandGoToOverlay : public Overlay {
public:
    static OverlayTemplate Template();

    // The model is not owned and outlives the overlay.
    void Initialize(WorldMap& worldMap, IslandId islandId, std::int32_t duration);

    void OnSendClicked();
    void OnSendWithGoldClicked();
    void OnCancelClicked() { Remove(); }

    engine::Button* SendButton() const { return _sendButton.Get(); }
    engine::Button* GoldButton() const { return _goldButton.Get(); }
    const Currency& GoldCost() const { return _goldCost; }

private:
    void OnAnswer(bool success);

    engine::Handle<engine::Button> _sendButton;
    engine::Handle<engine::Button> _goldButton;
    LocalizedText* _goldAmountText = nullptr;  // owned by children of this object
    LocalizedText* _durationText = nullptr;
    WorldMap* _worldMap = nullptr;  // not owned
    IslandId _islandId = IslandId::None;
    Currency _goldCost = Currency::GoldCurrency(Decimal(0));
    std::int32_t _duration = 0;
};

}  // namespace kor
