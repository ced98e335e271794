/*
 * Rebuilds flat elements of the chest manager's "UnconsumedRewards" list in place, so their order
 * in the list is kept. Migrate passes an element to RewriteReward only after IsFlatReward has
 * accepted it. That order matters, because RewriteReward dereferences the integer and list lookups
 * without testing them.
 */
#include "foundation/migrations/GameMigratorVersion5.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "foundation/values/Decimal.h"
#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

constexpr std::array<std::string_view, 7> IntegerKeys{"LevelUps", "Cranes", "SilverKeys", "GoldKeys",
                                                      "Cash",     "Gold",   "XP"};
constexpr std::array<std::string_view, 2> ListKeys{"CashBuildings", "GoldBuildings"};

// The old integer key of each currency, in the order of the new currency record.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> CurrencyKeys{{
    {"Crane", "Cranes"},
    {"SilverKey", "SilverKeys"},
    {"GoldKey", "GoldKeys"},
    {"Cash", "Cash"},
    {"Gold", "Gold"},
    {"XP", "XP"},
    {"LevelUp", "LevelUps"},
}};

// Requires all seven integers and both lists, each of the exact kind. An element with only some of
// them is not converted, so no currency is filled in by guesswork.
bool IsFlatReward(StorageMap& element) {
    for (std::string_view key : IntegerKeys)
        if (RawStorage::Int(element, key) == nullptr) return false;
    for (std::string_view key : ListKeys)
        if (RawStorage::List(element, key) == nullptr) return false;
    return true;
}

void RewriteReward(StorageMap& element) {
    auto currencies = std::make_shared<StorageMap>();
    for (const auto& [currency, oldKey] : CurrencyKeys)
        currencies->Set(currency, StorageValue(Decimal(*RawStorage::Int(element, oldKey))));

    auto buildings = std::make_shared<StorageList>();
    for (std::string_view key : ListKeys) {
        const StorageList& list = *RawStorage::List(element, key);
        // Appends copies in key order: two cash buildings and one gold building give three
        // entries, cash first.
        buildings->insert(buildings->end(), list.begin(), list.end());
    }
    // Optional, unlike the two lists: without a string here the buildings end with the gold ones.
    if (const std::string* landmark = RawStorage::String(element, "LandmarkBuilding"))
        buildings->push_back(StorageValue(*landmark));

    // The old keys go only after their values have been copied, since the lookups above point into
    // this element.
    for (std::string_view key : IntegerKeys) element.Remove(key);
    for (std::string_view key : ListKeys) element.Remove(key);

    auto reward = std::make_shared<StorageMap>();
    reward->Set("Currencies", StorageValue(std::move(currencies)));
    reward->Set("Buildings", StorageValue(std::move(buildings)));
    // Add returns false when the key is already taken. The exception then ends the whole step, and
    // Migrator wraps it and leaves the version unwritten.
    if (!element.Add("Reward", StorageValue(std::move(reward))))
        throw std::invalid_argument("An item with the same key has already been added. Key: Reward");
}

}  // namespace

void GameMigratorVersion5::Migrate(StorageMap& storageRoot) const {
    StorageMap* manager = RawStorage::Dictionary(storageRoot, "TreasureChestManager");
    StorageList* rewards = manager != nullptr ? RawStorage::List(*manager, "UnconsumedRewards") : nullptr;
    if (rewards == nullptr || rewards->empty()) return;
    for (StorageValue& item : *rewards) {
        StorageMap* element = item.AsDictionary();
        if (element != nullptr && IsFlatReward(*element)) RewriteReward(*element);
    }
}

}  // namespace kor
