// Once the initial tutorial is over and a treasure chest can be opened, the advisor leads the player
// to the shop, to its chests tab and to the chest to open. The player's intent to open a chest (or
// the continue button on the chest) completes it; if no chest can be opened any more while the shop
// is closed, it stops and waits for the next openable chest.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/config/TreasureChestType.h"
#include "quests/tutorial/IslandTutorial.h"

namespace kor {

class ITreasureChestTutorialSource;

class TreasureChestTutorial final : public IslandTutorial {
public:
    enum class TutorialState : std::int32_t {
        None = 0,
        OpenShopPopup = 1,
        OpenChestTab = 2,
        OpenChest = 3,
    };

    // The chests are not owned (none: the tutorial never begins).
    TreasureChestTutorial(StorageDictionary storage, TutorialManager& tutorialManager, IslandsManager* islandsManager,
                          PopupManager* popupManager, WorldMap* worldMap, ITreasureChestTutorialSource* chests);
    ~TreasureChestTutorial() override;

    TutorialType GetTutorialType() const override { return TutorialType::TreasureChest; }
    bool CanBegin() const override;
    bool CanQuit() const override { return false; }
    void Begin() override;
    void Release() override;
    void OnPopupOpened(const PopupRequestPtr& request) override;
    void OnPopupClosed(const PopupRequestPtr& request, bool instant) override;

    TutorialState State() const { return _state; }

    // Called by the view: the shop finished opening, or its tab changed (on the chests tab or not).
    void ShopPopupOpened(bool correctTab);
    std::optional<TreasureChestType> GetOpenableChestType() const;

private:
    void SetState(TutorialState state);
    void FollowOpenable(bool follow);
    void OnChestOpenableChanged();
    void OnChestOpenIntent();

    ITreasureChestTutorialSource* _chests;  // not owned, may be none
    TutorialState _state = TutorialState::None;
    bool _followingOpenable = false;
    bool _followingIntent = false;
};

}  // namespace kor
