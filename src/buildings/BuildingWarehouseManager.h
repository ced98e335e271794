// The buildings that are not on the map: new ones received from rewards, chests, deals and offers,
// waiting to be placed for the first time, and stored ones the player took off the map (with their
// level). Stored buildings take slots: one is free, more are bought with cash at the configured
// prices; new buildings need none. What the building prices and build limits read: how many copies
// of a kind wait there. It is also the store's consumer of landmark products.
//
// Storage (its own sub-dictionary "BuildingWarehouseManager"): "StoredBuildings" and "NewBuildings",
// lists of StoredBuilding records; "UnlockedSlots", the slots bought so far (1 at first). Every
// change is written into the storage at once, so the next save (or a kill) keeps it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "buildings/StoredBuilding.h"
#include "city/commands/WarehouseSlots.h"
#include "city/commands/WarehouseStock.h"
#include "currency/Currencies.h"
#include "economy/properties/IBuildingWarehouseCounts.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "purchases/IProductConsumer.h"

namespace kor {

class BuildingProperties;
class BuildingWarehouseProperties;
class GameState;
class GenericPopupRequest;
class ITileConfiguration;
class PopupManager;

class BuildingWarehouseManager final : public IBuildingWarehouseCounts, public IProductConsumer, public WarehouseSlots,
                                       public WarehouseStock {
public:
    static constexpr std::string_view StoredBuildingsKey = "StoredBuildings";
    static constexpr std::string_view NewBuildingsKey = "NewBuildings";
    static constexpr std::string_view UnlockedSlotsKey = "UnlockedSlots";
    static constexpr std::int32_t InitiallyUnlockedCount = 1;

    // One entry of either list as the popup and the placement read it.
    struct Entry {
        const kor::BuildingProperties* BuildingProperties = nullptr;  // not owned: the configuration's
        std::int32_t Level = 0;
        bool IsCashBuilding = false;
    };

    // The collaborators are not owned and must outlive the manager: the game state, the buildings'
    // configuration (the registry sits above the buildings, so the start-up hands in its view), the
    // slot prices and the popup queue. Loads the slot count (at least one) and both lists.
    BuildingWarehouseManager(StorageDictionary storage, GameState& gameState, ITileConfiguration& configuration,
                             const BuildingWarehouseProperties& warehouseProperties, PopupManager& popupManager);

    void Serialize() const;
    // Asks for one save of the whole tree (and its upload) after a slot is bought; the composition
    // root connects it (none: the next save of the game keeps the slot).
    void SetRequestSave(std::function<void()> requestSave) { _requestSave = std::move(requestSave); }

    std::int32_t NewBuildingCount() const { return static_cast<std::int32_t>(_newBuildings.size()); }
    std::int32_t StoredBuildingCount() const { return static_cast<std::int32_t>(_storedBuildings.size()); }
    std::int32_t AllBuildingsCount() const { return NewBuildingCount() + StoredBuildingCount(); }
    std::int32_t UnlockedSlots() const override { return _unlockedSlots; }
    // Unlocked slots not taken by a stored building (never below 0).
    std::int32_t VacantUnlockedSlots() const override;
    // Slots that can still be bought: one per configured price beyond the first slot; never below 0.
    std::int32_t LockedSlots() const;
    // The popup's items: new buildings, unlocked slots and locked slots.
    std::int32_t AllCount() const { return NewBuildingCount() + _unlockedSlots + LockedSlots(); }
    const std::vector<StoredBuilding>& StoredBuildings() const { return _storedBuildings; }
    const std::vector<StoredBuilding>& NewBuildings() const { return _newBuildings; }

    // Appends an entry to the new or the stored list, writes the manager's state into its storage,
    // then WarehouseBuildingAddedEvent. Callers that store a building check VacantUnlockedSlots first.
    void SaveBuilding(const kor::BuildingProperties& buildingProperties, std::int32_t level, bool wasBuildWithCash,
                      bool newBuilding, WarehouseSource source);
    // Entry `index` of the chosen list with its configuration; none for an index outside the list or
    // a name without building configuration.
    std::optional<Entry> TryGetBuilding(std::int32_t index, bool newBuilding) const;
    // The position of the first entry of the chosen list with this name, level and cash flag; none
    // when there is none.
    std::optional<std::int32_t> FindBuilding(std::string_view name, std::int32_t level, bool cashBuilding,
                                             bool newBuilding) const;
    // Removes entry `index` of the chosen list (nothing outside it), writes the storage, then
    // WarehouseBuildingRemovedEvent(count + 1, count).
    void RemoveBuilding(std::int32_t index, bool newBuilding);

    // The cash price of the index-th locked slot (0 the next one to buy); none outside the prices.
    std::optional<std::int32_t> GetUnlockPrice(std::int32_t index) const;
    // Asks the player to buy the next slot. The price is read again when the player confirms; a
    // confirmation for a slot that was bought meanwhile (a second dialog) charges nothing.
    void UnlockSlot();
    // The purchase a slot dialog runs, through the slot purchase command (BuyWarehouseSlot): buys
    // slot number `slotsWhenAsked` + 1 when that is still the next one and a price exists, paid and
    // written at once. Without enough cash the more-cash-or-gold popup offers what is missing; an
    // offer taken there buys again from the command's query with the offer as the payment (nothing
    // is paid when the slot was bought meanwhile), and no other purchase starts while it is open.
    // True when bought (or waiting for the top-up popup).
    bool PurchaseSlot(std::int32_t slotsWhenAsked);
    // The confirmation UnlockSlot requests (for the popup's tests and tutorials).
    std::shared_ptr<GenericPopupRequest> MakeUnlockSlotRequest();

    // WarehouseStock: the commands' view of the buildings kept (storing a building, taking one out).
    // SaveBuilding and RemoveBuilding are these halves run together.
    std::optional<WarehouseStock::Entry> EntryAt(std::int32_t index, bool newBuilding) const override;
    void Keep(const kor::BuildingProperties& properties, std::int32_t level, bool cashBuilding) override;
    void AnnounceKept(const kor::BuildingProperties& properties) override;
    void Take(std::int32_t index, bool newBuilding) override;
    void AnnounceTaken() override;

    std::int32_t GetBuildingCount(std::string_view name) const override;
    std::int32_t GetCashBuildingCount(std::string_view name) const override;

    // A bought landmark product: the landmark of its "name" joins the new buildings.
    bool ConsumeProduct(const QuenStoreProduct& product) override;
    // A landmark product whose landmark the configuration holds.
    bool CanConsumeProduct(const QuenStoreProduct& product) const override;

    Event<void(const kor::BuildingProperties& buildingProperties)> WarehouseBuildingAddedEvent;
    Event<void(std::int32_t oldCount, std::int32_t newCount)> WarehouseBuildingRemovedEvent;
    Event<void()> SlotUnlockedEvent;

    // ---- The slots as the slot purchase command sees them.
    std::optional<std::int32_t> NextSlotPrice() const override { return GetUnlockPrice(0); }
    void AddSlot() override;
    void AnnounceSlotAdded() override { SlotUnlockedEvent.Invoke(); }

private:
    // The slot purchase paying `payment` instead of the price when given.
    bool BuySlot(std::int32_t slotsWhenAsked, std::optional<Currencies> payment);

    StorageDictionary _storage;
    GameState* _gameState;    // not owned
    ITileConfiguration* _configuration;                         // not owned
    const BuildingWarehouseProperties* _warehouseProperties;    // not owned
    PopupManager* _popupManager;                                // not owned
    std::vector<StoredBuilding> _storedBuildings;
    std::vector<StoredBuilding> _newBuildings;
    std::int32_t _unlockedSlots;
    // The entry the last Take removed, for its announcement.
    std::optional<StoredBuilding> _taken;
    std::function<void()> _requestSave;
    // A slot purchase waits for the top-up popup: no second one starts meanwhile.
    bool _slotPurchasePending = false;
};

}  // namespace kor
