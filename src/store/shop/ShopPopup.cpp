#include "store/shop/ShopPopup.h"

#include <algorithm>
#include <utility>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "islands/tiles/ITileConfiguration.h"
#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "presentation/widgets/TabButtonView.h"
#include "presentation/widgets/TabView.h"
#include "store/shop/ShopPopupRequest.h"
#include "store/ads/TimeControl.h"
#include "store/ads/VideoAds1Manager.h"

namespace kor {

ShopPopupRequest::ShopPopupRequest(std::optional<ShopMenuTabs> tab, bool firstInQueue)
    : PopupRequest(PopupType::Of<ShopPopup>(), true, true, true, firstInQueue, DefaultHiddenHudRegion), _tab(tab) {}

std::string ShopPopup::AnalyticsScreenName() const {
    switch (_lastOpenedTab) {
        case ShopMenuTabs::Residential: return "shop_Shop_residential";
        case ShopMenuTabs::Commercial: return "shop_Shop_commercial";
        case ShopMenuTabs::Community: return "shop_Shop_community";
        case ShopMenuTabs::Decorations: return "shop_Shop_decorations";
        default: return "shop_Shop_residential";
    }
}

const char* ShopPopup::BuildingTypeOf(ShopMenuTabs tab) {
    switch (tab) {
        case ShopMenuTabs::Residential: return "residential";
        case ShopMenuTabs::Commercial: return "commercial";
        case ShopMenuTabs::Community: return "community";
        default: return "decoration";
    }
}

std::vector<ShopPopup::BuildingItem> ShopPopup::FilterBuildings(std::vector<const BuildingProperties*> buildings,
                                                                std::int32_t level, std::int32_t maxLevel) {
    std::vector<const BuildingProperties*> available, locked;
    for (const BuildingProperties* building : buildings) {
        if (building == nullptr || building->Activatable()) continue;
        const std::int32_t first = building->UnlockLevels().empty() ? 0 : building->UnlockLevels().front();
        if (first > maxLevel) continue;
        // Cash buildings turn into gold buildings after their last copy: every unlocked one is offered.
        if (building->IsUnlocked(level)) available.push_back(building);
        if (building->GetNextUnlockLevel(level) != BuildingProperties::NoFurtherUnlockLevel &&
            building->GetNextUnlockLevel(level) > level)
            locked.push_back(building);
    }
    const auto firstUnlock = [](const BuildingProperties* b) {
        return b->UnlockLevels().empty() ? 0 : b->UnlockLevels().front();
    };
    std::stable_sort(available.begin(), available.end(),
                     [&](const auto* a, const auto* b) { return firstUnlock(a) < firstUnlock(b); });
    std::stable_sort(locked.begin(), locked.end(), [level](const auto* a, const auto* b) {
        return a->GetNextUnlockLevel(level) < b->GetNextUnlockLevel(level);
    });
    std::vector<BuildingItem> items;
    for (const auto* building : available) items.push_back({building, false, false});
    for (const auto* building : locked) items.push_back({building, true, false});
    return items;
}

void ShopPopup::SetTabs(TabView* bar, std::vector<ShopMenuTabs> tabs) {
    _tabBar = bar;
    _tabs = std::move(tabs);
    if (_tabBar == nullptr) return;
    _tabBar->TabIndexChangedEvent += [this](std::optional<int>, int index) {
        // A tab the player chose; the bar following the tab shown is not a second showing.
        if (_selectingTab || index < 0 || static_cast<std::size_t>(index) >= _tabs.size()) return;
        Show(_tabs[static_cast<std::size_t>(index)]);
    };
}

void ShopPopup::SetServices(Services services) {
    _services = std::move(services);
    SetVideoButton(_videoButton, _cooldown);
}

void ShopPopup::SetVideoButton(engine::GameObject* button, TimeControl* cooldown) {
    _videoButton = button;
    _cooldown = cooldown;
    // Without the placement or the plugin that plays its videos the button is absent, not dead.
    if (_videoButton != nullptr)
        _videoButton->SetActive(_services.freeKeysVideo != nullptr && _services.freeKeysVideo->HasPlugin());
    if (_cooldown != nullptr) _cooldown->SetPlacement(_services.freeKeysVideo);
}

void ShopPopup::OnVideoButtonClicked() {
    if (_services.freeKeysVideo != nullptr) _services.freeKeysVideo->WatchVideoForKeys();
}

void ShopPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    auto typed = GetRequest<ShopPopupRequest>();
    Show(typed->Tab().value_or(_lastOpenedTab));
}

void ShopPopup::Show(ShopMenuTabs tab) {
    // Only the build tabs are in this shop; the product tabs open on the residential buildings.
    if (tab != ShopMenuTabs::Residential && tab != ShopMenuTabs::Commercial && tab != ShopMenuTabs::Community &&
        tab != ShopMenuTabs::Decorations)
        tab = ShopMenuTabs::Residential;
    ShowBuildings(tab);
    _lastOpenedTab = tab;
    // The bar selects the tab shown.
    if (_tabBar != nullptr) {
        const auto at = std::find(_tabs.begin(), _tabs.end(), tab);
        _selectingTab = true;
        if (at != _tabs.end()) _tabBar->SetActiveTab(static_cast<int>(at - _tabs.begin()));
        _selectingTab = false;
    }
    PushScreenView();
    TabChangedEvent.Invoke(tab);
}

void ShopPopup::SetScrollingEnabled(bool enabled) {
    if (_scrollRect != nullptr) _scrollRect->SetHorizontal(enabled);
}

void ShopPopup::SetScrollPosition(float position) {
    if (_scrollRect != nullptr) _scrollRect->SetHorizontalNormalizedPosition(position);
}

engine::RectTransform* ShopPopup::GetTutorialTabTarget(ShopMenuTabs tab) const {
    if (_tabBar == nullptr) return nullptr;
    const auto it = std::find(_tabs.begin(), _tabs.end(), tab);
    if (it == _tabs.end()) return nullptr;
    TabButtonView* button = _tabBar->GetTab(static_cast<std::size_t>(it - _tabs.begin()));
    return button != nullptr ? button->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* ShopPopup::FirstShopItemTransform() const {
    if (_list == nullptr || _shopBuildings.empty()) return nullptr;
    // Items of the tab shown before are destroyed at the end of the frame: skip them.
    for (std::size_t i = 0; i < _list->GetTransform().ChildCount(); ++i) {
        engine::GameObject& child = _list->GetTransform().GetChild(i).GetGameObject();
        if (!child.IsDestroyRequested()) return child.GetComponent<engine::RectTransform>();
    }
    return nullptr;
}

void ShopPopup::ClearItems() {
    if (_list == nullptr) return;
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < _list->GetTransform().ChildCount(); ++i)
        children.push_back(&_list->GetTransform().GetChild(i).GetGameObject());
    for (engine::GameObject* child : children) engine::Object::Destroy(*child);
}

void ShopPopup::ShowBuildings(ShopMenuTabs tab) {
    ClearItems();
    _shopBuildings.clear();
    _badgeShopItems.clear();
    if (_services.configuration == nullptr || _services.gameState == nullptr) return;
    std::vector<const BuildingProperties*> buildings;
    for (const std::string& key : _services.configuration->BaseKeysWithType(BuildingTypeOf(tab)))
        buildings.push_back(dynamic_cast<const BuildingProperties*>(_services.configuration->GetGridTileProperties(key)));
    _shopBuildings = FilterBuildings(std::move(buildings), _services.gameState->Level(), _services.gameState->MaxLevel());
    const bool decorations = tab == ShopMenuTabs::Decorations;
    for (BuildingItem& item : _shopBuildings) {
        if (!item.Locked && !decorations && _services.buildingsManager != nullptr &&
            _services.buildingsManager->AddViewedBuilding(item.Building->BaseKey()))
            _badgeShopItems.push_back(item.Building->BaseKey());
        item.New = !item.Locked && !decorations &&
                   std::find(_badgeShopItems.begin(), _badgeShopItems.end(), item.Building->BaseKey()) != _badgeShopItems.end();
    }
    if (_list == nullptr || !_itemFactory) return;
    for (std::size_t i = 0; i < _shopBuildings.size(); ++i) {
        const BuildingItem& item = _shopBuildings[i];
        const BuildingProperties* building = item.Building;
        std::function<void()> onClick;
        if (!item.Locked) onClick = [this, building] { OnBuildingItemClick(*building); };
        _itemFactory(*_list, item, i, std::move(onClick));
    }
}

std::string ShopPopup::PriceText(const BuildingItem& item) const {
    const BuildingProperties& building = *item.Building;
    if (item.Locked) {
        const std::int32_t level = _services.gameState != nullptr ? _services.gameState->Level() : 0;
        return Localization::Format(Localization::Key("level_x"),
                                    {Localization::Integer(building.GetNextUnlockLevel(level))})
            ->Translate();
    }
    const Currency cost =
        _services.warehouse != nullptr && _services.gameState != nullptr && _services.gameStats != nullptr
            ? building.GetConstructionCost(*_services.gameState, *_services.gameStats, *_services.warehouse)
            : building.BaseConstructionCost();
    return Localization::Integer(cost.Value())->Translate() + " " +
           Localization::Key(cost.IsMatchingName("Gold") ? "gold" : "cash")->Translate();
}

void ShopPopup::OnBuildingItemClick(const BuildingProperties& building) {
    if (Manager() == nullptr) return;
    Manager()->RequestPopup(std::make_shared<BuildingPopupRequest>(building, BuildingPopupContent::Preview));
}

void ShopPopup::Closed() {
    ClearItems();
    _badgeShopItems.clear();
    Popup::Closed();
}

}  // namespace kor
