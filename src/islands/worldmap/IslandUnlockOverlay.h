// Buys a locked world-map island: for its cash price the airship flies there for the connection's
// duration and unlocks it on arrival; for its gold price it arrives at once. A successful purchase is
// counted and closes every island overlay; a refused payment leaves the overlay open.
#pragma once

#include <cstdint>

#include "currency/Currency.h"
#include "economy/properties/IslandId.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "presentation/hud/Overlay.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

class GameStats;
class LocalizedText;
class WorldMap;

class IslandUnlockOverlay : public Overlay {
public:
    static OverlayTemplate Template();

    // The model and the statistics are not owned and outlive the overlay (the statistics may be null).
    void Initialize(GameStats* gameStats, WorldMap& worldMap, IslandId islandId, Currency cashCost, Currency goldCost,
                    std::int32_t duration);
    // New prices and duration (a tutorial makes the first island free and quick).
    void OverrideData(Currency cashCost, Currency goldCost, std::int32_t duration);

    void OnCashButtonClicked();
    void OnGoldButtonClicked();

    engine::Button* CashButton() const { return _cashButton.Get(); }
    engine::Button* GoldButton() const { return _goldButton.Get(); }
    std::int32_t Duration() const { return _duration; }

private:
    void ShowData();
    void OnAnswer(bool success, const Currency& paid);

    engine::Handle<engine::Button> _cashButton;
    engine::Handle<engine::Button> _goldButton;
    LocalizedText* _goldAmountText = nullptr;  // owned by children of this object
    LocalizedText* _cashAmountText = nullptr;
    LocalizedText* _durationText = nullptr;
    GameStats* _gameStats = nullptr;  // not owned
    WorldMap* _worldMap = nullptr;    // not owned
    IslandId _islandId = IslandId::None;
    Currency _cashCost = Currency::CashCurrency(Decimal(0));
    Currency _goldCost = Currency::GoldCurrency(Decimal(0));
    std::int32_t _duration = 0;
};

}  // namespace kor
