/*
 * Turns events of the shop, the builder and the grid into calls on the tutorial model, and lets
 * the model's state decide what is pointed at. A shop is followed from OnPopupShown through the
 * end of its opening to the right tab, then Update waits until the first item has its place before
 * visibility is worked out again. CanShow and Show both switch on the same state, so a new state
 * needs a case in each. Handlers are bound to this view, and so each subscription is matched by a
 * removal: ForgetShop for the shop, FollowBuilder(nullptr) for the builder, and OnIslandChanged or
 * Deinitialize for the grid.
 */
#include "hudviews/tutorial/BuildingTutorialView.h"

#include "buildings/Builder.h"
#include "buildings/Building.h"
#include "buildings/confirm/BuildConfirmPopup.h"
#include "buildings/popup/BuildingPopup.h"
#include "engine/ui/RectTransform.h"
#include "islands/IsometricIsland.h"
#include "islands/grid/IsometricGrid.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/initial/BuildingTutorial.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"
#include "store/shop/ShopPopup.h"

namespace kor {

namespace {
using State = BuildingTutorial::TutorialState;
using StartHandler = Callback<void(SurfaceType)>;
using StopHandler = Callback<void()>;
using BuiltHandler = BuilderBase::BuildingBuiltEventHandler;
using OpenCloseHandler = Callback<void(bool)>;
using TabHandler = Callback<void(ShopMenuTabs)>;
using TileHandler = Callback<void(GridTile*)>;
}  // namespace

// Frame calls stay off until WaitForItems has an item to watch.
BuildingTutorialView::BuildingTutorialView() { SetReceivesFrameCalls(false); }

// Null when there is no tutorial or it is of another kind, which is why the callers test the
// result.
BuildingTutorial* BuildingTutorialView::Model() const { return dynamic_cast<BuildingTutorial*>(GetTutorial()); }

// Goes through the island's buildings at each call and caches nothing, so OnStopBuilding sees a
// building placed a moment before. No island counts as no building.
bool BuildingTutorialView::HasBuiltBuildingOfType() const {
    const IsometricIsland* island = SubscribedIsland();
    if (island == nullptr) return false;
    for (GridTile* tile : island->BuildingsOnIsland())
        if (tile != nullptr && IsBuildingOfType(*tile)) return true;
    return false;
}

void BuildingTutorialView::Initialized() {
    // A save that already has such a building skips the tutorial.
    if (HasBuiltBuildingOfType()) GetTutorial()->Finish();
}

// The state alone is not enough: the popup that belongs to the step must also be on top. In
// SelectTab, for example, another popup opened over the shop makes this false until the shop is on
// top again.
bool BuildingTutorialView::CanShow() const {
    const BuildingTutorial* model = Model();
    if (model == nullptr || !TutorialView::CanShow() || !CanShowOnIsland()) return false;
    const PopupManagerView* popups = Popups();
    // Null without a popup view; the casts below then give null too, so the four steps that need a
    // popup are refused.
    Popup* top = popups != nullptr ? popups->TopPopup() : nullptr;
    switch (model->State()) {
        // The shop button can be pointed at only with no popup open; a missing popup view counts
        // as none open.
        case State::OpenShop: return popups == nullptr || !popups->IsShowingPopup();
        case State::SelectTab:
        case State::SelectBuilding: return dynamic_cast<ShopPopup*>(top) != nullptr;
        case State::ConfirmBuilding: return dynamic_cast<BuildingPopup*>(top) != nullptr;
        case State::ConfirmBuild: return dynamic_cast<BuildConfirmPopup*>(top) != nullptr;
        default: return false;
    }
}

// ConfirmBuilding and ConfirmBuild pass CanShow but fall to the default here, so this method adds
// neither dialog nor pointer for them.
void BuildingTutorialView::Show() {
    const BuildingTutorial* model = Model();
    TutorialPointer* pointer = Pointer();
    if (model == nullptr) return;
    switch (model->State()) {
        case State::OpenShop:
            if (TutorialDialog* dialog = Dialog())
                dialog->Show(Localization::Key(Text()), TutorialDialog::AdvisorPositionType::Right, false, false,
                             nullptr);
            if (pointer != nullptr) pointer->Show(this, _shopButton.Get(), 0, true);
            break;
        case State::SelectTab:
            if (ShopPopup* shop = _shopPopup.Get(); shop != nullptr && pointer != nullptr)
                pointer->Show(this, shop->GetTutorialTabTarget(ShopMenuTab()), 0, true);
            break;
        case State::SelectBuilding:
            // No item yet: nothing to point at (Show with none hides).
            if (ShopPopup* shop = _shopPopup.Get(); shop != nullptr && pointer != nullptr)
                pointer->Show(this, shop->FirstShopItemTransform(), 0, true);
            break;
        default: break;
    }
}

// The old builder is let go before the base class takes the new island. A null island leaves the
// view following neither builder nor grid, and a builder that is not a Builder is not followed.
void BuildingTutorialView::OnIslandChanged(IsometricIsland* isometricIsland) {
    FollowBuilder(nullptr);
    TutorialView::OnIslandChanged(isometricIsland);
    FollowBuilder(isometricIsland != nullptr ? dynamic_cast<Builder*>(isometricIsland->Builder()) : nullptr);
    // The old grid loses the handler before the handle moves on, so being told of the same island
    // twice still leaves one subscription.
    if (IsometricGrid* old = _subscribedGrid.Get())
        old->GridTileAddedEvent -= TileHandler::Bind(this, &BuildingTutorialView::OnGridTileAdded);
    _subscribedGrid = isometricIsland != nullptr ? isometricIsland->IsometricGrid() : nullptr;
    if (IsometricGrid* grid = _subscribedGrid.Get())
        grid->GridTileAddedEvent += TileHandler::Bind(this, &BuildingTutorialView::OnGridTileAdded);
}

// Leaves at most one builder followed: the handlers come off the old one before the new one is
// stored, and null just stops following. An event added here needs its removal above as well.
void BuildingTutorialView::FollowBuilder(Builder* builder) {
    if (Builder* old = _subscribedToBuilder.Get()) {
        old->StartBuildingEvent -= StartHandler::Bind(this, &BuildingTutorialView::OnStartBuilding);
        old->StopBuildingEvent -= StopHandler::Bind(this, &BuildingTutorialView::OnStopBuilding);
        old->BuildingBuiltEvent -= BuiltHandler::Bind(this, &BuildingTutorialView::OnBuildingBuilt);
    }
    _subscribedToBuilder = builder;
    if (builder == nullptr) return;
    builder->StartBuildingEvent += StartHandler::Bind(this, &BuildingTutorialView::OnStartBuilding);
    builder->StopBuildingEvent += StopHandler::Bind(this, &BuildingTutorialView::OnStopBuilding);
    builder->BuildingBuiltEvent += BuiltHandler::Bind(this, &BuildingTutorialView::OnBuildingBuilt);
}

void BuildingTutorialView::OnStartBuilding(SurfaceType /*surfaceType*/) {
    if (BuildingTutorial* model = Model()) model->StartBuilding();
}

void BuildingTutorialView::OnStopBuilding() {
    // The stop event carries no result, so the model is told whether a building of the kind now
    // stands.
    if (BuildingTutorial* model = Model()) model->StopBuilding(HasBuiltBuildingOfType());
}

void BuildingTutorialView::OnBuildingBuilt(GridTile* tile, bool /*isNewBuilding*/) { ShortenConstruction(tile); }

void BuildingTutorialView::OnGridTileAdded(GridTile* tile) {
    const BuildingTutorial* model = Model();
    // The grid reports added tiles whatever put them there, so they count only while the model
    // says that building is under way.
    if (model != nullptr && model->IsBuilding()) ShortenConstruction(tile);
}

void BuildingTutorialView::ShortenConstruction(GridTile* tile) {
    // Only a building put on the grid to be built gets the short construction.
    auto* building = dynamic_cast<Building*>(tile);
    // The first test also proves the tile non-null before it is dereferenced. A building in any
    // other state keeps its duration.
    if (building != nullptr && IsBuildingOfType(*tile) && building->State() == BuildingState::Constructing)
        building->OverrideConstructionDuration(BuildDuration);
}

void BuildingTutorialView::OnPopupShown(Popup& popup) {
    if (auto* shop = dynamic_cast<ShopPopup*>(&popup)) {
        // Has to run before the handle is replaced, because it removes the handlers through the
        // old one.
        ForgetShop();
        _shopPopup = shop;
        if (TutorialPointer* pointer = Pointer()) pointer->Hide(this);
        if (shop->IsAnimating()) {
            shop->OpenCloseTweenerStoppedPlayingEvent +=
                OpenCloseHandler::Bind(this, &BuildingTutorialView::OnShopOpenCloseStopped);
            // Set only together with the handler, so that ForgetShop knows there is one to remove.
            _followingShopOpening = true;
        } else {
            // A shop without an opening animation is open already.
            OnShopOpened();
        }
    }
    // The base class hears of the popup last, when the shop is already stored and, if it was open
    // at once, the model knows its tab.
    TutorialView::OnPopupShown(popup);
}

// The event fires for closing as well as opening; only the end of an opening moves the tutorial
// on.
void BuildingTutorialView::OnShopOpenCloseStopped(bool closing) {
    if (closing) return;
    if (ShopPopup* shop = _shopPopup.Get(); shop != nullptr && _followingShopOpening) {
        shop->OpenCloseTweenerStoppedPlayingEvent -=
            OpenCloseHandler::Bind(this, &BuildingTutorialView::OnShopOpenCloseStopped);
    }
    _followingShopOpening = false;
    OnShopOpened();
}

// Reports whether the shop opened on the wanted tab. If it did not, the list is locked at position
// 0 and tab changes are followed; ForgetShop later unlocks the list.
void BuildingTutorialView::OnShopOpened() {
    ShopPopup* shop = _shopPopup.Get();
    BuildingTutorial* model = Model();
    if (shop == nullptr || model == nullptr) return;
    const bool correctTab = shop->LastOpenedTab() == ShopMenuTab();
    model->ShopPopupOpened(correctTab);
    if (correctTab) return;
    // The list holds still while the player is led to the tab.
    shop->SetScrollingEnabled(false);
    shop->SetScrollPosition(0);
    shop->TabChangedEvent += TabHandler::Bind(this, &BuildingTutorialView::OnTabChanged);
    _followingTabs = true;
}

void BuildingTutorialView::OnTabChanged(ShopMenuTabs tab) {
    BuildingTutorial* model = Model();
    if (model == nullptr) return;
    // A wrong tab keeps the subscription, so the player can try several tabs before the right one
    // ends the following.
    if (tab != ShopMenuTab()) {
        model->ShopPopupOpened(false);
        return;
    }
    if (ShopPopup* shop = _shopPopup.Get(); shop != nullptr && _followingTabs)
        shop->TabChangedEvent -= TabHandler::Bind(this, &BuildingTutorialView::OnTabChanged);
    _followingTabs = false;
    WaitForItems(true);
    model->ShopPopupOpened(true);
}

// Starts or ends the wait. With an item to watch, frame calls go on and Update finishes the job;
// when none is found, visibility is updated here, as no frame call would do it.
void BuildingTutorialView::WaitForItems(bool waiting) {
    ShopPopup* shop = _shopPopup.Get();
    _waitedItem = waiting && shop != nullptr ? shop->FirstShopItemTransform() : nullptr;
    SetReceivesFrameCalls(_waitedItem.Get() != nullptr);
    if (waiting && _waitedItem.Get() == nullptr) UpdateTutorialVisibility();
}

// An item at (0, 0) counts as not laid out, while one at (0, -120) ends the wait. An item that has
// gone ends it too.
void BuildingTutorialView::Update() {
    engine::RectTransform* item = _waitedItem.Get();
    // Until the list has laid the item out the pointer would jump to the list's origin.
    if (item != nullptr && item->AnchoredPosition().x == 0 && item->AnchoredPosition().y == 0) return;
    // Ends the frame calls first, so visibility is updated once per wait.
    WaitForItems(false);
    UpdateTutorialVisibility();
}

void BuildingTutorialView::OnPopupHidden(Popup& popup) {
    if (dynamic_cast<ShopPopup*>(&popup) != nullptr && _shopPopup.Get() != nullptr) ForgetShop();
    TutorialView::OnPopupHidden(popup);
}

// Undoes whatever following was reached, guided by the two flags, and does no harm when no shop is
// held. The flags are cleared even if the shop itself has gone, so they can't be taken for the
// next shop's.
void BuildingTutorialView::ForgetShop() {
    WaitForItems(false);
    ShopPopup* shop = _shopPopup.Get();
    if (shop != nullptr) {
        if (_followingShopOpening)
            shop->OpenCloseTweenerStoppedPlayingEvent -=
                OpenCloseHandler::Bind(this, &BuildingTutorialView::OnShopOpenCloseStopped);
        if (_followingTabs) shop->TabChangedEvent -= TabHandler::Bind(this, &BuildingTutorialView::OnTabChanged);
        shop->SetScrollingEnabled(true);
    }
    _followingShopOpening = false;
    _followingTabs = false;
    _shopPopup = nullptr;
}

// The view's own subscriptions go before the base class shuts down; a handler left behind would
// still be bound to this view.
void BuildingTutorialView::Deinitialize() {
    ForgetShop();
    FollowBuilder(nullptr);
    if (IsometricGrid* grid = _subscribedGrid.Get())
        grid->GridTileAddedEvent -= TileHandler::Bind(this, &BuildingTutorialView::OnGridTileAdded);
    _subscribedGrid = nullptr;
    TutorialView::Deinitialize();
}

}  // namespace kor
