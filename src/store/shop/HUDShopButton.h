// The heads-up display's shop button: it opens the shop at the tab shown last, counts the buildings
// of the residential, commercial and community tabs the player has not seen yet on its badge, and
// marks an openable treasure chest. The tutorials point at its mask.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class BuildingProperties;
class BuildingsManager;
class GameState;
class NewBuildingsBadge;
class PopupManager;
class TreasureChestManager;

class HUDShopButton final : public engine::Component {
public:
    HUDShopButton() { SetReceivesFrameCalls(false); }
    ~HUDShopButton() override;

    // Scene side (not owned; children of the button).
    void SetParts(NewBuildingsBadge* newBuildingsBadge, engine::GameObject* chestBadge, engine::RectTransform* mask) {
        _badge = newBuildingsBadge;
        _chestBadge = chestBadge;
        _mask = mask;
    }

    // None is owned; all outlive the button. `buildings`: the residential, commercial and community
    // buildings of the configuration; `treasureChestManager` may be none (no chest badge).
    void Initialize(GameState& gameState, PopupManager& popupManager, BuildingsManager& buildingsManager,
                    TreasureChestManager* treasureChestManager, std::vector<const BuildingProperties*> buildings);
    void OnShopClicked();
    bool Initialized() const { return _popupManager != nullptr; }
    engine::RectTransform* MaskTransform() const { return _mask.Get(); }
    bool ChestBadgeShown() const;

protected:
    void OnDestroy() override;

private:
    void UpdateBadges();
    void OnVisualLevelUp(std::int32_t level);
    void OnHistoryChanged(const std::vector<std::string>& history);
    void Release();

    engine::Handle<NewBuildingsBadge> _badge;
    engine::Handle<engine::GameObject> _chestBadge;
    engine::Handle<engine::RectTransform> _mask;
    GameState* _gameState = nullptr;                   // not owned
    PopupManager* _popupManager = nullptr;             // not owned
    BuildingsManager* _buildingsManager = nullptr;     // not owned
    TreasureChestManager* _chests = nullptr;           // not owned
    std::vector<const BuildingProperties*> _buildings;  // not owned: the configuration's
    Callback<void(std::int32_t)> _levelHandler{Callback<void(std::int32_t)>::Bind(this, &HUDShopButton::OnVisualLevelUp)};
    Callback<void(const std::vector<std::string>&)> _historyHandler{
        Callback<void(const std::vector<std::string>&)>::Bind(this, &HUDShopButton::OnHistoryChanged)};
    Callback<void()> _chestHandler{Callback<void()>::Bind(this, &HUDShopButton::UpdateBadges)};
};

}  // namespace kor
