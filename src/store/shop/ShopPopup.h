// The shop's build tabs: the residential, commercial, community and decoration buildings the player
// can build at the current level (cheapest unlock first), then those unlocked later, each with its
// picture, name and price; a tap on an available one opens the building popup's preview, from which
// the player buys it. Buildings the player sees here for the first time join the viewed history and
// wear the new label during this opening.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "presentation/popups/Popup.h"
#include "store/shop/ShopMenuTabs.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
}  // namespace engine

namespace kor {

class BuildingProperties;
class BuildingsManager;
class BuildingWarehouseManager;
class GameState;
class GameStats;
class ITileConfiguration;
class NewBuildingsBadge;
class TabView;
class TimeControl;
class VideoAds1Manager;

class ShopPopup : public Popup {
public:
    // One shop entry of a build tab.
    struct BuildingItem {
        const BuildingProperties* Building = nullptr;  // not owned: the configuration's
        bool Locked = false;
        bool New = false;
    };
    // Builds one item's view under the list (the scene's look); its tap runs `onClick`.
    using ItemFactory = std::function<void(engine::GameObject& list, const BuildingItem& item, std::size_t index,
                                           std::function<void()> onClick)>;

    struct Services {
        BuildingsManager* buildingsManager = nullptr;  // not owned
        GameState* gameState = nullptr;
        GameStats* gameStats = nullptr;
        BuildingWarehouseManager* warehouse = nullptr;
        ITileConfiguration* configuration = nullptr;
        // Whether the world map shows (the build tabs then hide).
        std::function<bool()> worldMapVisible;
        // The free-keys video (none: the shop has no video button).
        VideoAds1Manager* freeKeysVideo = nullptr;
    };

    // Builds the shop under the popup canvas: its title, the build tabs, the list its items fill and
    // the close button. The residential, commercial and community tabs count their unseen buildings
    // on a badge each, handed back in the tabs' order (none on decorations).
    static ShopPopup& Create(engine::GameObject& popupCanvas, std::array<NewBuildingsBadge*, 4>& tabBadges);

    std::string AnalyticsScreenName() const override;

    void SetServices(Services services);
    // Scene side: the list that holds the item views, their factory, and the tab buttons' objects.
    void SetList(engine::GameObject* list, ItemFactory factory) {
        _list = list;
        _itemFactory = std::move(factory);
    }

    // Scene side: the free-keys video button and its cooldown view (not owned; children of the popup).
    void SetVideoButton(engine::GameObject* button, TimeControl* cooldown);
    // The video button's press: asks the player to confirm the free-keys video.
    void OnVideoButtonClicked();
    engine::GameObject* VideoButton() const { return _videoButton; }

    // The bar of the build tabs (not owned; a child of the popup), one tab per entry of `tabs` in its
    // order: the tab shown is the bar's selected one, and selecting a tab shows it.
    void SetTabs(TabView* bar, std::vector<ShopMenuTabs> tabs);

    void Open(PopupRequestPtr request) override;
    void Show(ShopMenuTabs tab);
    ShopMenuTabs LastOpenedTab() const { return _lastOpenedTab; }

    // The buildings of a build tab at a level: the available ones (not activatable, within the game's
    // levels, unlocked and allowed now) by first unlock level, then the later ones by next unlock level.
    static std::vector<BuildingItem> FilterBuildings(std::vector<const BuildingProperties*> buildings,
                                                     std::int32_t level, std::int32_t maxLevel);
    // The configuration type a build tab lists.
    static const char* BuildingTypeOf(ShopMenuTabs tab);

    const std::vector<BuildingItem>& ShownBuildings() const { return _shopBuildings; }
    // What an item's price line says: a locked building the level that unlocks it, an available one
    // what building it costs now (its base cost without the game's managers).
    std::string PriceText(const BuildingItem& item) const;
    void OnBuildingItemClick(const BuildingProperties& building);

    Event<void(ShopMenuTabs tab)> TabChangedEvent;

    // What a tutorial points at and holds still in the shop.
    // The scroll view of the item list (not owned; none while the list does not scroll).
    void SetScrollRect(engine::ScrollRect* scrollRect) { _scrollRect = scrollRect; }
    // Switches the list's horizontal scrolling.
    void SetScrollingEnabled(bool enabled);
    // Moves the list to a normalised horizontal position (0 the start, 1 the end).
    void SetScrollPosition(float position);
    // The tab's button, or none for a tab the bar does not have.
    engine::RectTransform* GetTutorialTabTarget(ShopMenuTabs tab) const;
    // The first building item of the open list, or none.
    engine::RectTransform* FirstShopItemTransform() const;

protected:
    void Closed() override;

private:
    void ShowBuildings(ShopMenuTabs tab);
    void ClearItems();

    Services _services;
    TabView* _tabBar = nullptr;  // not owned: a child of the popup
    std::vector<ShopMenuTabs> _tabs;
    bool _selectingTab = false;  // while Show selects the shown tab on the bar
    engine::GameObject* _list = nullptr;  // not owned
    engine::ScrollRect* _scrollRect = nullptr;  // not owned
    ItemFactory _itemFactory;
    std::vector<BuildingItem> _shopBuildings;
    std::vector<std::string> _badgeShopItems;
    ShopMenuTabs _lastOpenedTab = ShopMenuTabs::Residential;
    engine::GameObject* _videoButton = nullptr;  // not owned
    TimeControl* _cooldown = nullptr;            // not owned
};

}  // namespace kor
