// Test support for the commands that use the building warehouse: a warehouse of `slots` unlocked
// slots whose two lists live in the game root's "Warehouse" dictionary (so a save of the tree holds
// them), each entry "name,level,cash" under its position; it counts its announcements.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "city/commands/WarehouseStock.h"
#include "economy/properties/BuildingProperties.h"
#include "foundation/storage/StorageController.h"

namespace kor::testing {

class ListedWarehouse final : public WarehouseStock {
public:
    struct Item {
        const BuildingProperties* properties;
        std::int32_t level;
        bool cash;
    };

    std::int32_t VacantUnlockedSlots() const override { return slots - static_cast<std::int32_t>(stored.size()); }
    std::optional<Entry> EntryAt(std::int32_t index, bool newBuilding) const override {
        const std::vector<Item>& list = newBuilding ? fresh : stored;
        if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return std::nullopt;
        const Item& item = list[static_cast<std::size_t>(index)];
        return Entry{item.properties, item.level, item.cash};
    }
    void Keep(const BuildingProperties& properties, std::int32_t level, bool cashBuilding) override {
        stored.push_back({&properties, level, cashBuilding});
        Write();
    }
    void AnnounceKept(const BuildingProperties&) override { ++kept; }
    void Take(std::int32_t index, bool newBuilding) override {
        std::vector<Item>& list = newBuilding ? fresh : stored;
        list.erase(list.begin() + index);
        Write();
    }
    void AnnounceTaken() override { ++taken; }

    // The lists as written into the save tree: "stored" and "new", each "name,level,cash;...".
    static std::string Saved(std::string_view list) {
        return StorageController::GameRoot().GetStorageDict("Warehouse").Get<std::string>(list, "").value_or("");
    }
    void Write() const {
        const StorageDictionary storage = StorageController::GameRoot().GetStorageDict("Warehouse");
        storage.Set("stored", Text(stored));
        storage.Set("new", Text(fresh));
    }
    static std::string Text(const std::vector<Item>& list) {
        std::string text;
        for (const Item& item : list)
            text += item.properties->BaseKey() + "," + std::to_string(item.level) + "," + (item.cash ? "1" : "0") + ";";
        return text;
    }

    std::int32_t slots = 2;
    std::vector<Item> stored;
    std::vector<Item> fresh;
    int kept = 0;
    int taken = 0;
};

}  // namespace kor::testing
