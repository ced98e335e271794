// The warehouse popup: in order, the new buildings waiting to be placed, the stored buildings, the
// empty unlocked slots and the locked slots (only the first of which can be bought). A tap on a
// building places it through the build confirmation; the entry leaves the warehouse only once the
// building has landed on the grid.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "presentation/popups/Popup.h"

namespace engine {
class GameObject;
}

namespace kor {

class BuildingProperties;
class BuildingWarehouseManager;
class IslandsManager;
class IsometricGrid;

class BuildingWarehousePopup : public Popup {
public:
    enum class ItemKind { NewBuilding, StoredBuilding, EmptySlot, LockedSlot };
    struct Item {
        ItemKind Kind = ItemKind::EmptySlot;
        const BuildingProperties* Building = nullptr;  // populated slots; not owned
        std::int32_t Level = 0;
        bool IsCashBuilding = false;
        std::int32_t ListIndex = 0;                   // place in the new or the stored list
        std::optional<std::int32_t> Price;            // locked slots
        bool CanBuy = false;                          // the first locked slot
    };
    using ItemFactory = std::function<void(engine::GameObject& list, const Item& item, std::size_t index,
                                           std::function<void()> onClick)>;
    struct Services {
        BuildingWarehouseManager* warehouse = nullptr;  // not owned
        IslandsManager* islandsManager = nullptr;
        std::function<IsometricGrid*()> currentGrid;
    };

    // Builds the warehouse under the popup canvas: its title, the list its items fill (two rows of
    // four, each with its picture, description and button) and the close button.
    static BuildingWarehousePopup& Create(engine::GameObject& popupCanvas);

    std::string AnalyticsScreenName() const override { return "building_warehouse"; }

    void SetServices(Services services) { _services = std::move(services); }
    void SetList(engine::GameObject* list, ItemFactory factory) {
        _list = list;
        _itemFactory = std::move(factory);
    }

    // The items of the warehouse as it stands (a name without configuration is left out).
    static std::vector<Item> Items(const BuildingWarehouseManager& warehouse);

    void Open(PopupRequestPtr request) override;
    void Refresh();
    // The item of the first empty slot shown now (a tutorial points at it), or none.
    engine::RectTransform* ScrollToAndGetEmptySlot() const { return _firstEmptySlot.Get(); }
    void BuySlot();
    // Requests the placement of a warehouse building; its entry is taken out when it has landed.
    void Place(const Item& item);

protected:
    void Closed() override;
    // The warehouse is the game's and outlives the scene: a popup that goes while open lets go of it.
    void OnDestroy() override;

private:
    void ClearItems();
    void Unsubscribe();

    Services _services;
    engine::GameObject* _list = nullptr;  // not owned
    ItemFactory _itemFactory;
    engine::Handle<engine::RectTransform> _firstEmptySlot;
    bool _subscribed = false;
};

}  // namespace kor
