/*
 * Leads the player to the chests in the shop and finishes the tutorial when its last dialog calls
 * back. A shop that appears is first followed until its opening ends, then its tab is reported to
 * the tutorial, and on the chest tab Update waits until the chests are laid out before visibility
 * is worked out again. CanShow and Show read the tutorial's state, so the state has to be reported
 * before visibility is updated. ForgetShop takes back the handlers, the wait and the scroll lock,
 * and runs before another shop is followed.
 */
#include "hudviews/tutorial/TreasureChestTutorialView.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/TreasureChestTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"
#include "store/shop/ChestShopItem.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/ShopType.h"

namespace kor {

namespace {
using State = TreasureChestTutorial::TutorialState;
using OpenCloseHandler = Callback<void(bool)>;
using TabHandler = Callback<void(ShopMenuTabs)>;
}  // namespace

// Null when the tutorial is missing or of another kind.
TreasureChestTutorial* TreasureChestTutorialView::Tutorial() const {
    return dynamic_cast<TreasureChestTutorial*>(GetTutorial());
}

bool TreasureChestTutorialView::CanShow() const {
    const TreasureChestTutorial* tutorial = Tutorial();
    if (tutorial == nullptr || !TutorialView::CanShow() || !CanShowOnIsland()) return false;
    const PopupManagerView* popups = Popups();
    switch (tutorial->State()) {
        // Without a popup view the first step may show, since nothing can cover the shop button,
        // while the two shop steps below may not.
        case State::OpenShopPopup: return popups == nullptr || !popups->IsShowingPopup();
        case State::OpenChestTab:
        case State::OpenChest: return popups != nullptr && dynamic_cast<ShopPopup*>(popups->TopPopup()) != nullptr;
        case State::None: return false;
    }
    // Reached only by a value outside the named states.
    return false;
}

// Finds the first chest view of the type the tutorial calls openable. The error is logged in every
// case without a match: no openable type, no shop, or no such chest in the list.
engine::RectTransform* TreasureChestTutorialView::OpenableChestItem() const {
    const TreasureChestTutorial* tutorial = Tutorial();
    const ShopPopup* shop = _shopPopup.Get();
    const std::optional<TreasureChestType> type = tutorial != nullptr ? tutorial->GetOpenableChestType() : std::nullopt;
    if (type && shop != nullptr) {
        for (ShopItem* item : shop->GetShopItemViews(ShopType::Shop_chests)) {
            // The list may hold other kinds of item; the cast gives null for them and they are
            // passed over.
            const auto* chest = dynamic_cast<ChestShopItem*>(item);
            if (chest != nullptr && chest->ChestType() == *type)
                return chest->GetGameObject().GetComponent<engine::RectTransform>();
        }
    }
    engine::Log::Error("No openable chest could be found.");
    return nullptr;
}

void TreasureChestTutorialView::Show() {
    TreasureChestTutorial* tutorial = Tutorial();
    TutorialDialog* dialog = Dialog();
    TutorialPointer* pointer = Pointer();
    const State state = tutorial->State();
    if (dialog != nullptr) {
        // Both branches use the same text. The last step differs by the advisor's side and by a
        // callback, which is what finishes the tutorial.
        if (state == State::OpenChest) {
            dialog->Show(Localization::Key("tutorial.treasure_chest_openable"), TutorialDialog::AdvisorPositionType::Left,
                         false, true, [this] {
                             // Runs later than Show, so the tutorial is asked for again and not
                             // captured.
                             if (TreasureChestTutorial* t = Tutorial()) t->Finish();
                         });
        } else {
            dialog->Show(Localization::Key("tutorial.treasure_chest_openable"),
                         TutorialDialog::AdvisorPositionType::Right, false, false, nullptr);
        }
    }
    if (pointer == nullptr) return;
    // Stays null when the state has no target or the target can't be found.
    engine::RectTransform* target = nullptr;
    switch (state) {
        case State::OpenShopPopup: target = _shopButton.Get(); break;
        case State::OpenChestTab:
            if (const ShopPopup* shop = _shopPopup.Get()) target = shop->GetTutorialTabTarget(ShopMenuTabs::Chests);
            break;
        case State::OpenChest: target = OpenableChestItem(); break;
        case State::None: break;
    }
    if (target != nullptr) {
        pointer->Show(this, target, 0, true);
    } else {
        // Without a target the pointer is taken away, so it can't stay on an earlier step's place.
        pointer->Hide(this);
    }
}

void TreasureChestTutorialView::OnPopupShown(Popup& popup) {
    auto* shop = dynamic_cast<ShopPopup*>(&popup);
    if (shop == nullptr) {
        TutorialView::OnPopupShown(popup);
        return;
    }
    // The shop is followed until its opening ends; what shows then depends on its tab.
    ForgetShop();
    _shopPopup = shop;
    // Nothing is shown while the shop moves; visibility is worked out again once the chests are in
    // place.
    Hide();
    if (shop->IsAnimating()) {
        shop->OpenCloseTweenerStoppedPlayingEvent += OpenCloseHandler::Bind(this, &TreasureChestTutorialView::OnShopOpenCloseStopped);
        _followingShopOpening = true;
    } else {
        // A shop that is not animating counts as opened, so the handler is called directly. The
        // following flag is still false then, and no removal is tried.
        OnShopOpenCloseStopped(false);
    }
}

// Ignores the end of a closing. After an opening it drops its own handler, so one shop is reported
// as opened once.
void TreasureChestTutorialView::OnShopOpenCloseStopped(bool closing) {
    if (closing) return;
    ShopPopup* shop = _shopPopup.Get();
    if (shop != nullptr && _followingShopOpening)
        shop->OpenCloseTweenerStoppedPlayingEvent -= OpenCloseHandler::Bind(this, &TreasureChestTutorialView::OnShopOpenCloseStopped);
    _followingShopOpening = false;
    TreasureChestTutorial* tutorial = Tutorial();
    if (shop == nullptr || tutorial == nullptr) return;
    const bool correctTab = shop->LastOpenedTab() == ShopMenuTabs::Chests;
    if (!correctTab) {
        // The list holds still while the player is led to the tab.
        shop->SetScrollingEnabled(false);
        shop->TabChangedEvent += TabHandler::Bind(this, &TreasureChestTutorialView::OnTabChanged);
        // Goes with the handler just added; OnTabChanged and ForgetShop remove it only while this
        // is set.
        _followingTabs = true;
    }
    tutorial->ShopPopupOpened(correctTab);
    if (correctTab) WaitForChestItems();
}

// A wrong tab is reported and the following goes on; the chest tab ends it.
void TreasureChestTutorialView::OnTabChanged(ShopMenuTabs tab) {
    TreasureChestTutorial* tutorial = Tutorial();
    if (tutorial == nullptr) return;
    if (tab != ShopMenuTabs::Chests) {
        tutorial->ShopPopupOpened(false);
        return;
    }
    if (ShopPopup* shop = _shopPopup.Get(); shop != nullptr && _followingTabs)
        shop->TabChangedEvent -= TabHandler::Bind(this, &TreasureChestTutorialView::OnTabChanged);
    _followingTabs = false;
    // Comes before the wait: with no chests to wait for, visibility is updated inside that call,
    // and CanShow and Show must already see the new state.
    tutorial->ShopPopupOpened(true);
    WaitForChestItems();
}

// Collects the chest views that have a rectangle. From a list of two chests and one other item,
// two are waited for. With none, no frame call would follow, so visibility is updated at once.
void TreasureChestTutorialView::WaitForChestItems() {
    _waitedItems.clear();
    if (const ShopPopup* shop = _shopPopup.Get()) {
        for (ShopItem* item : shop->GetShopItemViews(ShopType::Shop_chests)) {
            if (dynamic_cast<ChestShopItem*>(item) == nullptr) continue;
            if (auto* rect = item->GetGameObject().GetComponent<engine::RectTransform>()) _waitedItems.emplace_back(rect);
        }
    }
    SetReceivesFrameCalls(!_waitedItems.empty());
    if (_waitedItems.empty()) UpdateTutorialVisibility();
}

// All chests must have a place: with one at (240, 0) and one still at (0, 0) the wait goes on. A
// chest that has gone no longer holds it up.
void TreasureChestTutorialView::Update() {
    // Until the list has laid its chests out the pointer would land on the list's origin.
    for (const auto& handle : _waitedItems) {
        const engine::RectTransform* item = handle.Get();
        if (item != nullptr && item->AnchoredPosition().x == 0 && item->AnchoredPosition().y == 0) return;
    }
    // The wait is cleared and frame calls stop before the update, which therefore happens once per
    // wait.
    _waitedItems.clear();
    SetReceivesFrameCalls(false);
    UpdateTutorialVisibility();
}

void TreasureChestTutorialView::OnPopupHidden(Popup& popup) {
    if (dynamic_cast<ShopPopup*>(&popup) != nullptr) {
        ForgetShop();
        return;
    }
    TutorialView::OnPopupHidden(popup);
}

// May be called with no shop held: the wait and the flags are then simply reset.
void TreasureChestTutorialView::ForgetShop() {
    _waitedItems.clear();
    SetReceivesFrameCalls(false);
    if (ShopPopup* shop = _shopPopup.Get()) {
        // Each flag stands for one handler added, so only those really added are removed.
        if (_followingShopOpening)
            shop->OpenCloseTweenerStoppedPlayingEvent -=
                OpenCloseHandler::Bind(this, &TreasureChestTutorialView::OnShopOpenCloseStopped);
        if (_followingTabs) shop->TabChangedEvent -= TabHandler::Bind(this, &TreasureChestTutorialView::OnTabChanged);
        shop->SetScrollingEnabled(true);
    }
    // Cleared outside the test above, so that a shop already gone leaves no flag set for the next
    // one.
    _followingShopOpening = false;
    _followingTabs = false;
    _shopPopup = nullptr;
}

// The shop's handlers are bound to this view and have to go before the base class shuts down.
void TreasureChestTutorialView::Deinitialize() {
    ForgetShop();
    TutorialView::Deinitialize();
}

}  // namespace kor
