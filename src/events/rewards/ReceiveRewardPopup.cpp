/*
 * Shows a reward as an animated row of items and hands it over when the popup closes. Open and
 * Initialize may come in either order: whichever supplies the last missing piece gets the row
 * shown. The reward stays pending until Close, and the request for unlimited frames is held from
 * Open until Closed or OnDestroy.
 */
#include "events/rewards/ReceiveRewardPopup.h"

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "foundation/utilities/FPSLimiter.h"

namespace kor {

void ReceiveRewardPopup::Initialize(GameState& gameState, GameStats& gameStats, BuildingWarehouseManager& warehouse,
                                    CraneManager& cranes) {
    _gameState = &gameState;
    _gameStats = &gameStats;
    _warehouse = &warehouse;
    _cranes = &cranes;
    // Covers a popup opened before the game objects were known; a row already on show is not
    // started again.
    if (_pending && !_rowShown) ShowRow();
}

void ReceiveRewardPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    // Has to be a ReceiveRewardPopupRequest, since its reward, callback and source are read
    // straight away.
    const std::shared_ptr<ReceiveRewardPopupRequest> typed = GetRequest<ReceiveRewardPopupRequest>();
    _pending = typed->GetReward();
    _onCollect = typed->OnCollect();
    _source = typed->Source();
    _rowShown = false;
    // The slide-ins run smoothly, whatever the frame limit.
    if (!_unlimitedFrames && FPSLimiter::IsAvailable()) {
        FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        // Remembers the push, so that opening again adds no second request and the release matches
        // it exactly once.
        _unlimitedFrames = true;
    }
    if (tweening::Tweener* header = _headerTweener.Get()) {
        header->StopAndReset(false);
        header->Play();
    }
    ShowRow();
}

bool ReceiveRewardPopup::ShowRow() {
    FocusRewardsScrollRect* row = _row.Get();
    engine::GameObject* parent = _itemParent.Get();
    // Testing the game state is enough for all four game objects, because Initialize sets them
    // together. A false return leaves _rowShown unset, so a later Initialize tries again.
    if (row == nullptr || parent == nullptr || !_itemTemplate || _gameState == nullptr || !_pending) return false;
    row->Initialize(*parent, _itemTemplate, RewardItemData::FromReward(*_pending, *_gameState, *_gameStats, *_warehouse));
    row->StartAnimation();
    _rowShown = true;
    return true;
}

void ReceiveRewardPopup::Close(bool instant) {
    if (_pending) {
        // Forgotten before anything else runs: a second close gives nothing.
        Reward reward = std::move(*_pending);
        _pending.reset();
        if (_gameState != nullptr && _cranes != nullptr && _warehouse != nullptr)
            reward.Give(*_gameState, *_cranes, *_warehouse, _source);
        // Runs after the reward has been given, so the callback sees the updated game.
        if (_onCollect) _onCollect(reward);
        _onCollect = {};
    }
    Popup::Close(instant);
}

void ReceiveRewardPopup::Closed() {
    ReleaseFrameRate();
    if (FocusRewardsScrollRect* row = _row.Get()) row->Deinitialize();
    Popup::Closed();
}

// Also releases the frame rate when the popup is destroyed without Closed having run; after Closed
// the cleared flag makes it do nothing.
void ReceiveRewardPopup::OnDestroy() {
    ReleaseFrameRate();
    Popup::OnDestroy();
}

void ReceiveRewardPopup::ReleaseFrameRate() {
    if (_unlimitedFrames && FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    _unlimitedFrames = false;
}

}  // namespace kor
