/*
 * Gathers the listed keys from the "OneTimeOfferManager" dictionary into a new dictionary, which
 * is then stored in that same manager.
 */
#include "foundation/migrations/GameMigratorVersion6.h"

#include <array>
#include <string_view>
#include <utility>

#include "foundation/migrations/RawStorage.h"

namespace kor {

namespace {

constexpr std::array<std::string_view, 10> OfferKeys{
    "InitialDiscount",      "DiscountIncrement", "DiscountDecrement", "MinimumDiscount",        "MaximumDiscount",
    "MinimumLevelRequired", "Enabled",           "CurrentDiscount",   "OfferExpirationSeconds", "ShownOffers",
};

}  // namespace

void GameMigratorVersion6::Migrate(StorageMap& storageRoot) const {
    StorageMap* manager = RawStorage::Dictionary(storageRoot, "OneTimeOfferManager");
    if (manager == nullptr) return;
    auto offer = std::make_shared<StorageMap>();
    for (std::string_view key : OfferKeys) {
        StorageValue* value = manager->Find(key);
        if (value == nullptr) continue;
        // Moved out before the removal below, which drops the entry that the pointer refers to.
        // Absent keys are skipped, not given defaults.
        offer->Set(key, std::move(*value));
        manager->Remove(key);
    }
    // Set even when none of the keys was found, so the record can be empty.
    manager->Set("OneTimeOfferBuilding", StorageValue(std::move(offer)));
}

}  // namespace kor
