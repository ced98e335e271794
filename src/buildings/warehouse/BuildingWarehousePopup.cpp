/*
 * Shows what the warehouse holds as a list of items and turns taps on them into purchases or
 * placements. Refresh is the centre: it empties the list, asks Items for a fresh snapshot and
 * hands each entry to the item factory with its click action. Open subscribes Refresh to the
 * warehouse's slot event, and Closed and OnDestroy both undo that. SetServices and SetList have to
 * come before Open, for without a warehouse, list or factory nothing is filled in.
 */
#include "buildings/warehouse/BuildingWarehousePopup.h"

#include <memory>
#include <utility>

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/KorBuilding.h"
#include "buildings/confirm/BuildConfirmPopupRequest.h"
#include "buildings/warehouse/BuildingWarehousePopupRequest.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandsManager.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

// The flags are, in order, enqueue, dismissable, modal background and first in queue. The request
// carries no contents; the popup reads them from its services when it opens.
BuildingWarehousePopupRequest::BuildingWarehousePopupRequest()
    : PopupRequest(PopupType::Of<BuildingWarehousePopup>(), true, true, true, false, DefaultHiddenHudRegion) {}

// With 1 new building, 2 stored, 1 vacant and 2 locked slots the result has six items: the new one
// at 0, the stored at 1 and 2, the empty slot at 3 and the locked at 4 and 5, of which only 4 can
// be bought. ListIndex starts again at 0 for the stored buildings, so it means something only
// together with Kind.
std::vector<BuildingWarehousePopup::Item> BuildingWarehousePopup::Items(const BuildingWarehouseManager& warehouse) {
    std::vector<Item> items;
    for (bool isNew : {true, false}) {
        const std::int32_t count = isNew ? warehouse.NewBuildingCount() : warehouse.StoredBuildingCount();
        for (std::int32_t i = 0; i < count; ++i) {
            const auto entry = warehouse.TryGetBuilding(i, isNew);
            // A skipped entry still uses up its number: if entry 0 is left out, the next item has
            // ListIndex 1 and still matches its place in the warehouse.
            if (!entry) continue;
            items.push_back(Item{.Kind = isNew ? ItemKind::NewBuilding : ItemKind::StoredBuilding,
                                 .Building = entry->BuildingProperties,
                                 .Level = entry->Level,
                                 .IsCashBuilding = entry->IsCashBuilding,
                                 .ListIndex = i,
                                 .Price = std::nullopt,
                                 .CanBuy = false});
        }
    }
    // Relies on the defaults of Item, whose Kind is EmptySlot and whose Building is null.
    for (std::int32_t i = 0; i < warehouse.VacantUnlockedSlots(); ++i) items.push_back(Item{});
    for (std::int32_t i = 0; i < warehouse.LockedSlots(); ++i) {
        Item locked;
        locked.Kind = ItemKind::LockedSlot;
        // The price is looked up by the slot's place among the locked ones, not among all slots.
        locked.Price = warehouse.GetUnlockPrice(i);
        locked.CanBuy = i == 0;
        items.push_back(locked);
    }
    return items;
}

void BuildingWarehousePopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    // The flag keeps a second Open from adding Refresh to the event twice.
    if (_services.warehouse != nullptr && !_subscribed) {
        _services.warehouse->SlotUnlockedEvent += Callback<void()>::Bind(this, &BuildingWarehousePopup::Refresh);
        _subscribed = true;
    }
    Refresh();
}

void BuildingWarehousePopup::ClearItems() {
    if (_list == nullptr) return;
    // The children are gathered before the first is destroyed, so the walk does not depend on when
    // Destroy takes them out of the list.
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < _list->GetTransform().ChildCount(); ++i)
        children.push_back(&_list->GetTransform().GetChild(i).GetGameObject());
    for (engine::GameObject* child : children) engine::Object::Destroy(*child);
}

void BuildingWarehousePopup::Refresh() {
    // Clearing comes before the checks, so a popup that has lost its warehouse shows an empty list
    // rather than old items.
    ClearItems();
    // Must be reset before the loop, which takes an empty slot only while this handle is empty.
    _firstEmptySlot = nullptr;
    if (_services.warehouse == nullptr || _list == nullptr || !_itemFactory) return;
    const std::vector<Item> items = Items(*_services.warehouse);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The click action captures this copy, because the vector is gone by the time of a tap.
        // Empty slots and the later locked slots get an empty action.
        const Item item = items[i];
        std::function<void()> onClick;
        if (item.Kind == ItemKind::NewBuilding || item.Kind == ItemKind::StoredBuilding)
            onClick = [this, item] { Place(item); };
        else if (item.Kind == ItemKind::LockedSlot && item.CanBuy)
            onClick = [this] { BuySlot(); };
        _itemFactory(*_list, item, i, std::move(onClick));
        // The item just made is the list's last child (cleared ones may linger until the frame ends).
        const engine::Transform& list = _list->GetTransform();
        if (item.Kind == ItemKind::EmptySlot && _firstEmptySlot.Get() == nullptr && list.ChildCount() > 0)
            _firstEmptySlot = list.GetChild(list.ChildCount() - 1).GetGameObject().GetComponent<engine::RectTransform>();
    }
}

// Does not refresh the list itself: that is left to the slot event subscribed to in Open.
void BuildingWarehousePopup::BuySlot() {
    if (_services.warehouse != nullptr) _services.warehouse->UnlockSlot();
}

void BuildingWarehousePopup::Place(const Item& item) {
    if (item.Building == nullptr || _services.warehouse == nullptr || Manager() == nullptr) return;
    // Without a current grid the building is treated as if its surface were unavailable: the
    // player gets the explaining popup, if there is an islands manager, and the warehouse entry is
    // left alone.
    IsometricGrid* grid = _services.currentGrid ? _services.currentGrid() : nullptr;
    if (grid == nullptr || !grid->ElementTypeAvailable(item.Building->SurfaceType())) {
        if (_services.islandsManager != nullptr)
            Manager()->RequestPopup(
                GenericPopupRequest::UnavailableSurfaceTypePopupRequest(*Manager(), *_services.islandsManager, *item.Building));
        return;
    }
    // Copied out of the item because the landing callback runs later, when the item may no longer
    // exist.
    const bool isNew = item.Kind == ItemKind::NewBuilding;
    const std::int32_t level = item.Level;
    // The confirmation takes the entry out of the warehouse as it places the building; once it has
    // landed, a stored building opens at once, at its level, without reward, and a new one shows its
    // construction.
    auto onLanded = [isNew, level](KorBuilding& building) { building.BuildFromWarehouse(isNew, level); };
    Manager()->RequestPopup(std::make_shared<BuildConfirmWarehousePopupRequest>(*item.Building, isNew, item.IsCashBuilding,
                                                                                std::move(onLanded), level));
    // Kept last: closing this popup can clear its items, including the one whose click led here.
    Manager()->CloseAllOpenPopups(false);
}

// Called from both Closed and OnDestroy, so the flag makes the second call do nothing. The binding
// has to name the same object and method as in Open, and the warehouse has to be the one
// subscribed to then.
void BuildingWarehousePopup::Unsubscribe() {
    if (_services.warehouse != nullptr && _subscribed) {
        _services.warehouse->SlotUnlockedEvent -= Callback<void()>::Bind(this, &BuildingWarehousePopup::Refresh);
        _subscribed = false;
    }
}

// Unsubscribing first keeps a slot event from filling the list of a popup that is closing.
void BuildingWarehousePopup::Closed() {
    Unsubscribe();
    ClearItems();
    Popup::Closed();
}

void BuildingWarehousePopup::OnDestroy() {
    Unsubscribe();
    Popup::OnDestroy();
}

}  // namespace kor
