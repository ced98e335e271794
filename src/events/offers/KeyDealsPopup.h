// The key-deals popup: the current set of deals as a row of items, the time until the set changes,
// the player's silver and gold keys, and a refresh of the set for 1 gold. It follows the set and the
// key balances while it is open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "events/offers/KeyDealItem.h"
#include "localization/LocalizedText.h"
#include "economy/state/StateValue.h"
#include "presentation/popups/Popup.h"

namespace kor {

class GameState;
class KeyDeal;
class KeyDealsManager;


class KeyDealsPopup final : public Popup {
public:
    static constexpr const char* ScreenName = "key_deals";

    struct Parts {
        std::vector<KeyDealItem*> Items;
        LocalizedText* Timer = nullptr;
        engine::Text* RefreshPrice = nullptr;
        engine::Text* GoldKeys = nullptr;
        engine::Text* SilverKeys = nullptr;
    };

    // The popup in code on the popup canvas.
    static KeyDealsPopup& Create(engine::GameObject& popupCanvas);
    void SetParts(const Parts& parts);

    using Popup::Initialize;
    // The game's deals and state (not owned; both outlive the scene).
    void Initialize(KeyDealsManager& manager, GameState& gameState);

    std::string AnalyticsScreenName() const override { return ScreenName; }
    void Open(PopupRequestPtr request) override;
    void OnRefreshClicked();

    const std::vector<engine::Handle<KeyDealItem>>& Items() const { return _items; }
    std::string TimerText();

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void FillItems(const std::vector<KeyDeal*>& deals);
    void RefreshKeys();
    void UpdateTimer();
    engine::Routine TimerRoutine();
    void OnDealsChanged(const std::vector<KeyDeal*>& deals);
    void OnStateChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue);
    void Unsubscribe();

    std::vector<engine::Handle<KeyDealItem>> _items;
    engine::Handle<LocalizedText> _timer;
    engine::Handle<engine::Text> _refreshPrice, _goldKeys, _silverKeys;
    KeyDealsManager* _manager = nullptr;  // not owned
    GameState* _gameState = nullptr;      // not owned
    engine::Coroutine _timerRoutine;
    bool _subscribed = false;
};

}  // namespace kor
