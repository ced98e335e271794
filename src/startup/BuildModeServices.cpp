/*
 * Wires the build mode in two phases. Create builds the popups and the two display buttons on the
 * scene and keeps engine handles to them; Initialize later hands those views the game's managers
 * and subscribes to the viewed-building history and the level-up event. Both events end in one
 * recount of the shop's tab badges, which reads the registry and the history afresh. The views are
 * reached through handles and the managers through raw pointers, so a view that has gone is
 * skipped, while the subscriptions must be taken off before the component goes. ConfigureIsland
 * passes on the warehouse that Initialize stored, so it belongs after it.
 */
#include "startup/BuildModeServices.h"

#include <array>
#include <memory>
#include <utility>

#include "buildings/Builder.h"
#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/NewBuildingsBadge.h"
#include "buildings/confirm/BuildConfirmPopup.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/popup/BuildingPopup.h"
#include "buildings/warehouse/BuildingWarehousePopup.h"
#include "buildings/warehouse/HUDWarehouseButton.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "islands/setup/IslandsManagerView.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/hud/HUDRegionUpdater.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/PopupManagerView.h"
#include "presentation/widgets/kit/Badge.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/HudRegion.h"
#include "presentation/widgets/kit/Palette.h"
#include "store/shop/HUDShopButton.h"
#include "store/shop/ShopPopup.h"
#include "store/shop/TreasureChestContentsPopup.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor {

namespace {

// The shop's build tabs that count their new buildings, in the order of the tab badges.
constexpr ShopMenuTabs BadgeTabs[] = {ShopMenuTabs::Residential, ShopMenuTabs::Commercial, ShopMenuTabs::Community};

// The confirmation's crane test through the game's cranes: a free crane answers at once, otherwise
// the player is offered a hire (the cancel runs when it is declined).
BuildConfirmPopup::CraneCheck CraneCheck(CraneManager* cranes) {
    // An empty function, not one that always answers yes, tells the confirmation that there is no
    // crane test.
    if (cranes == nullptr) return {};
    // Captures the bare manager pointer, which holds because the cranes are the game's and outlive
    // the scene's popup.
    return [cranes](std::function<void(const Currency& hireCost)> available, std::function<void()> cancel,
                    std::int32_t requiredCranes) {
        // Both callbacks are moved into wrappers because either may be empty, and calling an empty
        // std::function throws. The hire cost passes through unchanged.
        cranes->CheckCraneAvailable(
            [available = std::move(available)](const Currency& hireCost) {
                if (available) available(hireCost);
            },
            [cancel = std::move(cancel)] {
                if (cancel) cancel();
            },
            requiredCranes);
    };
}

}  // namespace

// The work here is driven by events and clicks, so the component needs no calls per frame.
BuildModeServices::BuildModeServices() { SetReceivesFrameCalls(false); }

// Inside the destructor the call resolves to this class's own OnDestroy. Running it a second time
// after the engine's call is harmless for the subscriptions, since Unsubscribe checks its flag
// first.
BuildModeServices::~BuildModeServices() { OnDestroy(); }

// Creates only views and needs no managers, so it can run before the game's state exists. The new
// component sits on its own object, while the popups and buttons hang under the canvas and the
// display and may go at another time than it does; hence the handles.
BuildModeServices& BuildModeServices::Create(engine::GameObject& popupCanvas, engine::GameObject& hud,
                                             PopupManagerView& popups, HUDRegionUpdater* regions) {
    BuildModeServices& services = engine::GameObject::Create("BuildMode").AddComponent<BuildModeServices>();

    // The popups on the popup canvas, each known to the popup view.
    std::array<NewBuildingsBadge*, 3> tabBadges{};
    // Fills tabBadges as a second result, in the order of BadgeTabs.
    ShopPopup& shop = ShopPopup::Create(popupCanvas, tabBadges);
    // An entry left null keeps its handle empty. The index is the link to the tab: slot 1 is the
    // commercial badge because BadgeTabs[1] is Commercial, so the two orders must change together.
    for (std::size_t i = 0; i < tabBadges.size(); ++i)
        if (tabBadges[i] != nullptr) services._tabBadges[i] = tabBadges[i];
    popups.AddPopup(shop);
    services._shop = &shop;
    TreasureChestContentsPopup& contents = TreasureChestContentsPopup::Create(popupCanvas);
    popups.AddPopup(contents);
    services._chestContents = &contents;
    BuildingPopup& buildingPopup = BuildingPopup::Create(popupCanvas);
    popups.AddPopup(buildingPopup);
    services._buildingPopup = &buildingPopup;
    BuildConfirmPopup& confirm = BuildConfirmPopup::Create(popupCanvas);
    popups.AddPopup(confirm);
    services._confirm = &confirm;
    BuildingWarehousePopup& warehouse = BuildingWarehousePopup::Create(popupCanvas);
    popups.AddPopup(warehouse);
    services._warehousePopup = &warehouse;

    // The heads-up display's shop and warehouse buttons, bottom right.
    engine::Handle<PopupManagerView> popupView(&popups);
    // The button's own component opens the shop once it knows the game's popups.
    auto hudButton = std::make_shared<engine::Handle<HUDShopButton>>();
    // The click handler is needed to make the button, but the HUDShopButton is added to that
    // button's object afterwards. The shared handle bridges this: the closure holds it empty now,
    // and it is filled at the end of the block below.
    const kit::Button shopButton =
        kit::Button::Create("ShopButton", hud, {1, 0}, {150, 96}, kit::Palette::HudCapsule,
                            [popupView, hudButton] {
                                // Until Initialize has reached the button's component, a click
                                // falls through to a plain shop request.
                                if (HUDShopButton* button = hudButton->Get(); button != nullptr && button->Initialized()) {
                                    button->OnShopClicked();
                                    return;
                                }
                                // The popup view may be gone or have no manager yet; the click
                                // then does nothing.
                                if (PopupManagerView* v = popupView.Get(); v != nullptr && v->PopupManager() != nullptr)
                                    v->PopupManager()->RequestPopup(std::make_shared<ShopPopupRequest>());
                            },
                            {.key = "shop_title", .anchoredPosition = {-90, 64}});
    // Without an updater the button simply isn't tied to a display region.
    if (regions != nullptr) kit::HudRegion::Own(*shopButton.Object, HUDRegionType::ShopButton, *regions);
    services._shopButton = shopButton.Object->GetComponent<engine::RectTransform>();
    {
        // The new-buildings count on the right corner, the openable chest's mark on the left.
        const kit::Badge badge = kit::Badge::Count(*shopButton.Object, "NewBuildingsBadge");
        auto& counter = shopButton.Object->AddComponent<NewBuildingsBadge>();
        counter.SetBadge(badge.Counter());
        const kit::Badge chest = kit::Badge::Count(*shopButton.Object, "ChestBadge");
        chest.Label->SetText("!");
        // Anchors run from 0 to 1, left to right and bottom to top: the button itself sits bottom
        // right at {1, 0}, so {0, 1} puts the mark at the upper left, clear of the count.
        if (auto* rect = chest.Root->GetComponent<engine::RectTransform>()) {
            rect->SetAnchorMin({0, 1});
            rect->SetAnchorMax({0, 1});
        }
        // The mark starts hidden and is handed to the HUDShopButton below, so a chest isn't
        // announced before the chests are known.
        chest.Root->SetActive(false);
        auto& button = shopButton.Object->AddComponent<HUDShopButton>();
        // The parts are set before the shared handle is filled, so a click that finds the
        // component finds it complete.
        button.SetParts(&counter, chest.Root, services._shopButton.Get());
        services._hudShopButton = &button;
        *hudButton = &button;
    }
    services._warehouseButton = &HUDWarehouseButton::Create(hud, regions);
    return services;
}

// May be called again with another set of managers: the old subscriptions come off first and the
// views are given the new services. If a required manager is missing, it stops before touching any
// view.
void BuildModeServices::Initialize(const Game& game) {
    // Must come before _game is replaced and _buildingsManager cleared, because it takes the
    // handlers off through those old pointers.
    Unsubscribe();
    _game = game;
    // Clearing both first means an incomplete Game leaves them null, which also turns the badge
    // recount into a no-op.
    _buildingsManager = nullptr;
    _warehouse = nullptr;
    // These six are dereferenced or relied on below without further checks. The other members are
    // optional and are passed on as they are, null included.
    if (_game.gameState == nullptr || _game.gameStats == nullptr || _game.configuration == nullptr ||
        _game.buildingsManager == nullptr || _game.warehouse == nullptr || _game.popupManager == nullptr)
        return;
    _buildingsManager = _game.buildingsManager;
    _warehouse = _game.warehouse;
    IslandsManagerView* islands = _game.islandsView;
    engine::Handle<IslandsManagerView> islandsHandle(islands);
    // The popups get a lookup instead of a grid, because the current island changes while they
    // live. Each call asks again and yields null when the view, the island or the grid is absent.
    auto currentGrid = [islandsHandle]() -> IsometricGrid* {
        IslandsManagerView* view = islandsHandle.Get();
        IslandBootstrapper* island = view != nullptr ? view->CurrentIsland() : nullptr;
        return island != nullptr ? island->Grid() : nullptr;
    };
    // The same lookup for the builder. The cast yields null when the island's builder is of
    // another kind than the one ConfigureIsland adds.
    auto currentBuilder = [islandsHandle]() -> Builder* {
        IslandsManagerView* view = islandsHandle.Get();
        IslandBootstrapper* island = view != nullptr ? view->CurrentIsland() : nullptr;
        return island != nullptr ? dynamic_cast<Builder*>(island->Builder()) : nullptr;
    };
    if (ShopPopup* shop = _shop.Get())
        shop->SetServices({.buildingsManager = _buildingsManager,
                           .gameState = _game.gameState,
                           .gameStats = _game.gameStats,
                           .warehouse = _warehouse,
                           .configuration = _game.configuration,
                           .worldMapVisible = _game.worldMapVisible,
                           .freeKeysVideo = _game.freeKeysVideo,
                           .store = _game.store,
                           .cranes = _game.cranes,
                           .saleManager = _game.saleManager,
                           .chests = _game.chests,
                           .featureFlags = _game.featureFlags,
                           .landmarks = _game.landmarks,
                           .languageCode = _game.languageCode,
                           .popupManager = _game.popupManager});
    if (TreasureChestContentsPopup* contents = _chestContents.Get()) {
        contents->SetLanguageCode(_game.languageCode);
        // Needs the chests and the clocks together; with either one null only the language code is
        // set.
        if (_game.chests != nullptr && _game.timing != nullptr) contents->Initialize(*_game.chests, *_game.timing);
    }
    if (BuildingPopup* popup = _buildingPopup.Get())
        popup->SetServices({.warehouse = _warehouse,
                            .gameState = _game.gameState,
                            .gameStats = _game.gameStats,
                            .multipliers = _game.multipliers,
                            .islandsManager = _game.islandsManager,
                            .currentGrid = currentGrid,
                            .worldMapVisible = _game.worldMapVisible,
                            .conversions = _game.conversions,
                            .conversionVideo = _game.conversionVideo});
    if (BuildConfirmPopup* confirm = _confirm.Get())
        confirm->SetServices({.buildingsManager = _buildingsManager,
                              .gameState = _game.gameState,
                              .currentBuilder = currentBuilder,
                              .craneCheck = CraneCheck(_game.cranes)});
    if (BuildingWarehousePopup* warehouse = _warehousePopup.Get())
        warehouse->SetServices(
            {.warehouse = _warehouse, .islandsManager = _game.islandsManager, .currentGrid = currentGrid});
    if (HUDWarehouseButton* button = _warehouseButton.Get()) button->Initialize(*_game.popupManager, *_warehouse);
    // The shop button's badges follow the history, the level and the chests themselves; the tabs'
    // follow the viewed history and the player's level.
    if (HUDShopButton* button = _hudShopButton.Get()) {
        // One list over all three tabs for the display button's total: with 4 residential, 3
        // commercial and 2 community buildings it holds 9 entries, whereas each tab badge gets
        // just its own.
        std::vector<const BuildingProperties*> counted;
        for (const ShopMenuTabs tab : BadgeTabs)
            for (const std::string& key : _game.configuration->BaseKeysWithType(ShopPopup::BuildingTypeOf(tab)))
                counted.push_back(dynamic_cast<const BuildingProperties*>(_game.configuration->GetGridTileProperties(key)));
        button->Initialize(*_game.gameState, *_game.popupManager, *_buildingsManager, _game.chests, std::move(counted));
    }
    // The badges get the game state before the refresh at the end gives them their buildings.
    for (NewBuildingsBadge* badge : AllBadges()) badge->Initialize(*_game.gameState);
    _buildingsManager->ViewedBuildingHistoryChangedEvent += BuildingsManager::ViewedBuildingHistoryChangedHandler::Bind(
        this, &BuildModeServices::OnViewedBuildingHistoryChanged);
    _game.gameState->LevelUpEvent += GameState::LevelUpEventHandler::Bind(this, &BuildModeServices::OnLevelUp);
    // Set only once both handlers are on, so a true flag also guarantees that the two pointers
    // used by Unsubscribe are set.
    _subscribed = true;
    // Gives the first counts at once; otherwise the tabs would wait for the next level-up or
    // viewed building.
    RefreshNewBuildingsBadges();
}

void BuildModeServices::SetPurchaseHandler(PurchaseHandler& purchaseHandler) {
    // The shop is given the purchase flow apart from its other services; if the shop has gone, the
    // call does nothing.
    if (ShopPopup* shop = _shop.Get()) shop->Initialize(purchaseHandler);
}

// Leaves out empty handles, so callers can use every returned pointer without a check. The
// pointers are for immediate use and shouldn't be stored.
std::vector<NewBuildingsBadge*> BuildModeServices::AllBadges() const {
    std::vector<NewBuildingsBadge*> badges;
    for (const auto& tab : _tabBadges)
        if (NewBuildingsBadge* badge = tab.Get()) badges.push_back(badge);
    return badges;
}

// The levels aren't needed, as the recount hands each badge the full list of its tab again.
void BuildModeServices::OnLevelUp(std::int32_t, std::int32_t) { RefreshNewBuildingsBadges(); }

// Ignores the history it is passed, since the recount reads it from the manager; this lets both
// events share one path.
void BuildModeServices::OnViewedBuildingHistoryChanged(const std::vector<std::string>&) { RefreshNewBuildingsBadges(); }

// Recomputes each tab from scratch instead of adjusting a count, so repeated calls are harmless.
void BuildModeServices::RefreshNewBuildingsBadges() {
    if (_buildingsManager == nullptr || _game.configuration == nullptr) return;
    const std::vector<std::string>& history = _buildingsManager->ViewedBuildingHistory();
    for (std::size_t i = 0; i < _tabBadges.size(); ++i) {
        std::vector<const BuildingProperties*> tab;
        for (const std::string& key : _game.configuration->BaseKeysWithType(ShopPopup::BuildingTypeOf(BadgeTabs[i])))
            tab.push_back(dynamic_cast<const BuildingProperties*>(_game.configuration->GetGridTileProperties(key)));
        if (NewBuildingsBadge* badge = _tabBadges[i].Get()) badge->UpdateNewBuildingsBadge(tab, history);
    }
}

void BuildModeServices::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared before the removals, so a repeated call returns at once.
    _subscribed = false;
    // Removal binds the same object and method as the subscription did; the two pairs must stay in
    // step.
    _buildingsManager->ViewedBuildingHistoryChangedEvent -= BuildingsManager::ViewedBuildingHistoryChangedHandler::Bind(
        this, &BuildModeServices::OnViewedBuildingHistoryChanged);
    _game.gameState->LevelUpEvent -= GameState::LevelUpEventHandler::Bind(this, &BuildModeServices::OnLevelUp);
}

void BuildModeServices::OnDestroy() {
    // The game's managers outlive the scene: nothing of this one may stay on them. The warehouse
    // button also lets go of the warehouse when it goes itself.
    if (HUDWarehouseButton* button = _warehouseButton.Get()) button->Release();
    Unsubscribe();
}

// Copies the warehouse pointer as it stands now, which is null until a complete Initialize.
void BuildModeServices::ConfigureIsland(IslandBootstrapper::Services& services) {
    services.tiles.buildingWarehouseManager = _warehouse;
    // A tap on a finished building opens its popup through the building's own tap (KorBuilding), which
    // also collects a waiting profit instead and keeps out while the builder places a building.
    services.addBuilder = [](engine::GameObject& root) -> BuilderBase& {
        Builder& builder = root.AddComponent<Builder>();
        return builder;
    };
}

}  // namespace kor
