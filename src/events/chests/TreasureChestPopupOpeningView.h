// The chest popup's opening content around the rendered chest: the "tap to open" line until the
// chest opens, the item that just flew out shown big (it vanishes at the next accepted tap), and
// once the chest has closed the continue button (a further tap does the same), which makes the
// chest leave. A chest that closed on a landmark plays the opening group's fade instead.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Callback.h"

namespace engine {
class GameObject;
}

namespace kor {

class PopupHeader;
class Timing;
class TreasureChestSingleRewardItem;
class TreasureChestView;
struct RewardItemData;
namespace tweening {
class Tweener;
}

class TreasureChestPopupOpeningView final : public engine::Component {
public:
    using ItemTemplate = std::function<TreasureChestSingleRewardItem&(engine::GameObject& container)>;

    struct Parts {
        engine::GameObject* TapToOpen = nullptr;
        tweening::Tweener* TapToOpenTweener = nullptr;
        engine::GameObject* ContinueButton = nullptr;
        engine::GameObject* ItemContainer = nullptr;
        ItemTemplate Item;
        tweening::Tweener* OpeningGroupTweener = nullptr;
        PopupHeader* Header = nullptr;  // may be null
    };

    TreasureChestPopupOpeningView();
    // Scene side (not owned).
    void SetParts(Parts parts);

    void Initialize(Timing& timing);
    void Initialize(TreasureChestView& chestView);
    void Deinitialize();
    void SetActive(bool active);
    void OnContinueClicked();

    bool TapToOpenShown() const;
    bool ContinueShown() const;
    // The item shown big now (none while none shows or it vanishes).
    TreasureChestSingleRewardItem* SingleItem() const;

protected:
    void OnDestroy() override;

private:
    void OnTapped(bool afterCooldown, bool finalTap);
    void OnOpened();
    void OnFlyStart(const RewardItemData& item);
    void OnClosed(bool landmark);
    void VanishItem();
    void Unsubscribe();

    Parts _parts;
    engine::Handle<engine::GameObject> _tapToOpen, _continueButton, _itemContainer;
    engine::Handle<tweening::Tweener> _tapToOpenTweener, _openingGroupTweener;
    engine::Handle<PopupHeader> _header;
    engine::Handle<TreasureChestView> _chest;
    engine::Handle<TreasureChestSingleRewardItem> _item;

    Callback<void(bool, bool)> _tappedHandler{Callback<void(bool, bool)>::Bind(this, &TreasureChestPopupOpeningView::OnTapped)};
    Callback<void()> _openedHandler{Callback<void()>::Bind(this, &TreasureChestPopupOpeningView::OnOpened)};
    Callback<void(const RewardItemData&)> _flyHandler{
        Callback<void(const RewardItemData&)>::Bind(this, &TreasureChestPopupOpeningView::OnFlyStart)};
    Callback<void(bool)> _closedHandler{Callback<void(bool)>::Bind(this, &TreasureChestPopupOpeningView::OnClosed)};
};

}  // namespace kor
