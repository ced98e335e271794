// Shows the treasure-chest tutorial: the advisor and the pointer on the shop button, then the
// pointer on the shop's chests tab (the list held still meanwhile) and on the chest to open, whose
// continue button also completes the tutorial. It tells its tutorial how the shop opened and which
// tab it shows.
//
// It lies above the shop it points into; the tutorial it shows lies below, with the tutorial views.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"
#include "store/shop/ShopMenuTabs.h"

namespace engine {
class RectTransform;
}

namespace kor {

class ShopPopup;
class TreasureChestTutorial;

class TreasureChestTutorialView final : public TutorialView {
public:
    TreasureChestTutorialView() { SetReceivesFrameCalls(false); }

    // The heads-up display's shop button (not owned), set with the scene.
    void SetShopButton(engine::RectTransform* shopButton) { _shopButton = shopButton; }

    bool CanShow() const override;
    void Deinitialize() override;
    // The rect of the first chest item of the openable kind in the open shop; none (with an error)
    // when the shop shows no such item.
    engine::RectTransform* OpenableChestItem() const;

protected:
    void Show() override;
    void OnPopupShown(Popup& popup) override;
    void OnPopupHidden(Popup& popup) override;
    // The wait for the chest items to be laid out.
    void Update() override;

private:
    TreasureChestTutorial* Tutorial() const;
    void OnShopOpenCloseStopped(bool closing);
    void OnTabChanged(ShopMenuTabs tab);
    void ForgetShop();
    void WaitForChestItems();

    engine::Handle<engine::RectTransform> _shopButton;
    engine::Handle<ShopPopup> _shopPopup;
    bool _followingShopOpening = false;
    bool _followingTabs = false;
    std::vector<engine::Handle<engine::RectTransform>> _waitedItems;
};

}  // namespace kor
