// The reward popup: a header and a row of the reward's items sliding in one by one; the reward is
// given when the popup closes, exactly once whichever way it closes.
#pragma once

#include <optional>

#include "analytics/WarehouseSource.h"
#include "engine/core/Handle.h"
#include "events/rewards/FocusRewardsScrollRect.h"
#include "events/rewards/Reward.h"
#include "events/rewards/ReceiveRewardPopupRequest.h"
#include "presentation/popups/Popup.h"
#include "presentation/screens/ScreenView.h"

namespace kor {

class BuildingWarehouseManager;
class CraneManager;
class GameState;
class GameStats;

class ReceiveRewardPopup final : public Popup {
public:
    // The popup in code on the popup canvas: a panel with the header, the row and a close button.
    static ReceiveRewardPopup& Create(engine::GameObject& popupCanvas);

    // Scene side (not owned): the row, the parent of its items and the item template, the header's
    // tweener (may be null).
    void SetParts(FocusRewardsScrollRect* row, engine::GameObject* itemParent, FocusRewardsScrollRect::ItemTemplate itemTemplate,
                  tweening::Tweener* headerTweener) {
        _row = row;
        _itemParent = itemParent;
        _itemTemplate = std::move(itemTemplate);
        _headerTweener = headerTweener;
    }
    using Popup::Initialize;
    // The game's parts that show and give the reward (not owned; the game outlives the scene). A
    // reward that opened before them (a gift waiting when the game scene starts) is shown now.
    void Initialize(GameState& gameState, GameStats& gameStats, BuildingWarehouseManager& warehouse,
                    CraneManager& cranes);

    std::string AnalyticsScreenName() const override { return std::string(ScreenView::ScreenPopupReceiveReward); }
    void Open(PopupRequestPtr request) override;
    void Close(bool instant) override;

    bool HasPendingReward() const { return _pending.has_value(); }

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void ReleaseFrameRate();
    // Fills the reward row with the pending reward and brings it in; false without the game's parts.
    bool ShowRow();

    engine::Handle<FocusRewardsScrollRect> _row;
    engine::Handle<engine::GameObject> _itemParent;
    FocusRewardsScrollRect::ItemTemplate _itemTemplate;
    engine::Handle<tweening::Tweener> _headerTweener;
    GameState* _gameState = nullptr;                // not owned
    GameStats* _gameStats = nullptr;                // not owned
    BuildingWarehouseManager* _warehouse = nullptr;  // not owned
    CraneManager* _cranes = nullptr;                 // not owned
    std::optional<Reward> _pending;
    ReceiveRewardPopupRequest::CollectAction _onCollect;
    WarehouseSource _source = WarehouseSource::Gift;
    bool _unlimitedFrames = false;
    bool _rowShown = false;
};

}  // namespace kor
