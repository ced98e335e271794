/*
 * Keeps two lists of buildings that are off the map, new and stored, plus a count of unlocked
 * slots, and writes all three into one storage dictionary after each change. Commands can split a
 * change from its announcement: Take must run before AnnounceTaken, and Keep before AnnounceKept.
 * A slot purchase runs from the confirmation popup through PurchaseSlot to a command that works on
 * this object, and a shortage of currency detours through an offer before a second try.
 */
#include "buildings/BuildingWarehouseManager.h"

#include <algorithm>
#include <utility>

#include "city/commands/BuyWarehouseSlot.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "engine/core/Log.h"
#include "foundation/config/tiles/BuildingWarehouseProperties.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/CurrencySpriteAssetCollection.h"
#include "presentation/UISpriteAssetCollection.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "analytics/Analytics.h"
#include "purchases/QuenStoreProduct.h"

namespace kor {

namespace {

std::vector<StoredBuilding> LoadList(const StorageDictionary& storage, std::string_view key) {
    return storage.GetModels(key, [](StorageDictionary entry) { return StoredBuilding(entry); });
}

// The configuration type of landmark buildings.
constexpr std::string_view LandmarkType = "landmark";

std::int32_t Count(const std::vector<StoredBuilding>& list, std::string_view name, bool cashOnly) {
    std::int32_t count = 0;
    for (const StoredBuilding& building : list)
        if (building.Name() == name && (!cashOnly || building.IsCashBuilding())) ++count;
    return count;
}

}  // namespace

BuildingWarehouseManager::BuildingWarehouseManager(StorageDictionary storage, GameState& gameState,
                                                   ITileConfiguration& configuration,
                                                   const BuildingWarehouseProperties& warehouseProperties,
                                                   PopupManager& popupManager)
    : _storage(std::move(storage)),
      _gameState(&gameState),
      _configuration(&configuration),
      _warehouseProperties(&warehouseProperties),
      _popupManager(&popupManager),
      _storedBuildings(LoadList(_storage, StoredBuildingsKey)),
      _newBuildings(LoadList(_storage, NewBuildingsKey)),
      // A stored count below the free slot (a damaged save) is the free slot.
      _unlockedSlots(std::max(_storage.Get<std::int32_t>(UnlockedSlotsKey, InitiallyUnlockedCount),
                              InitiallyUnlockedCount)) {}

void BuildingWarehouseManager::Serialize() const {
    _storage.Set(StoredBuildingsKey, _storedBuildings);
    _storage.Set(NewBuildingsKey, _newBuildings);
    _storage.Set(UnlockedSlotsKey, _unlockedSlots);
}

std::int32_t BuildingWarehouseManager::VacantUnlockedSlots() const {
    // New buildings take no slot, so just the stored list is subtracted. With 3 slots and 1 stored
    // building, 2 are vacant; with 1 slot and 2 stored, the difference of -1 becomes 0.
    return std::max(0, _unlockedSlots - StoredBuildingCount());
}

std::int32_t BuildingWarehouseManager::LockedSlots() const {
    const auto prices = static_cast<std::int32_t>(_warehouseProperties->Prices().size());
    // The added 1 stands for the free first slot, which has no price. With 5 prices and 3 slots
    // unlocked, two prices are used up and 5 - 3 + 1 = 3 remain; 7 unlocked slots would give -1,
    // held at 0.
    return std::max(0, prices - _unlockedSlots + 1);
}

void BuildingWarehouseManager::SaveBuilding(const kor::BuildingProperties& buildingProperties, std::int32_t level,
                                            bool wasBuildWithCash, bool newBuilding, WarehouseSource source) {
    (newBuilding ? _newBuildings : _storedBuildings)
        .emplace_back(buildingProperties.BaseKey(), level, wasBuildWithCash, source);
    // Storage comes before the event, so a listener that reads the counts or saves the game
    // already finds the new entry in both the list and the storage.
    Serialize();
    WarehouseBuildingAddedEvent.Invoke(buildingProperties);
    Analytics::BuildingMovedToWarehouse(buildingProperties.BaseKey(), level, source);
}

void BuildingWarehouseManager::Keep(const kor::BuildingProperties& properties, std::int32_t level, bool cashBuilding) {
    _storedBuildings.emplace_back(properties.BaseKey(), level, cashBuilding, WarehouseSource::OnePointFive);
    Serialize();
}

void BuildingWarehouseManager::AnnounceKept(const kor::BuildingProperties& properties) {
    // The level is not passed in, so it is read from the last stored entry: this has to follow
    // Keep before anything else is appended or removed there. An empty list reports level 0.
    const std::int32_t level = _storedBuildings.empty() ? 0 : _storedBuildings.back().Level();
    WarehouseBuildingAddedEvent.Invoke(properties);
    Analytics::BuildingMovedToWarehouse(properties.BaseKey(), level, WarehouseSource::OnePointFive);
}

std::optional<WarehouseStock::Entry> BuildingWarehouseManager::EntryAt(std::int32_t index, bool newBuilding) const {
    const std::optional<Entry> entry = TryGetBuilding(index, newBuilding);
    if (!entry) return std::nullopt;
    return WarehouseStock::Entry{entry->BuildingProperties, entry->Level, entry->IsCashBuilding};
}

void BuildingWarehouseManager::Take(std::int32_t index, bool newBuilding) {
    std::vector<StoredBuilding>& list = newBuilding ? _newBuildings : _storedBuildings;
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) {
        engine::Log::Warning("No warehouse building at " + std::to_string(index));
        // Clearing the earlier entry keeps a following AnnounceTaken silent instead of announcing
        // a removal that did not happen.
        _taken.reset();
        return;
    }
    // Copied before the erase, which destroys the element; the copy carries name, level and source
    // to AnnounceTaken. Later entries move down by one, so indexes found before this call may no
    // longer fit.
    _taken = list[static_cast<std::size_t>(index)];
    list.erase(list.begin() + index);
    Serialize();
}

void BuildingWarehouseManager::AnnounceTaken() {
    if (!_taken) return;
    // The entry is copied to a local and the member cleared before the event, so a listener may
    // take another building without disturbing this one, and a second call announces nothing.
    const StoredBuilding removed = *_taken;
    _taken.reset();
    // The entry is already gone, so the present count is the new one and one more is the old: with
    // 4 left, listeners get 5 and 4.
    WarehouseBuildingRemovedEvent.Invoke(AllBuildingsCount() + 1, AllBuildingsCount());
    Analytics::BuildingMovedFromWarehouse(removed.Name(), removed.Level(), removed.Source());
}

std::optional<BuildingWarehouseManager::Entry> BuildingWarehouseManager::TryGetBuilding(std::int32_t index,
                                                                                       bool newBuilding) const {
    const std::vector<StoredBuilding>& list = newBuilding ? _newBuildings : _storedBuildings;
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return std::nullopt;
    const StoredBuilding& stored = list[static_cast<std::size_t>(index)];
    // A null lookup and a tile that is not a building both end as null here, because dynamic_cast
    // passes null through. The entry itself stays in its list and in the counts.
    const auto* properties =
        dynamic_cast<const kor::BuildingProperties*>(_configuration->GetGridTileProperties(stored.Name()));
    if (properties == nullptr) return std::nullopt;
    return Entry{properties, stored.Level(), stored.IsCashBuilding()};
}

std::optional<std::int32_t> BuildingWarehouseManager::FindBuilding(std::string_view name, std::int32_t level,
                                                                  bool cashBuilding, bool newBuilding) const {
    const std::vector<StoredBuilding>& list = newBuilding ? _newBuildings : _storedBuildings;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Name() == name && list[i].Level() == level && list[i].IsCashBuilding() == cashBuilding)
            return static_cast<std::int32_t>(i);
    return std::nullopt;
}

void BuildingWarehouseManager::RemoveBuilding(std::int32_t index, bool newBuilding) {
    Take(index, newBuilding);
    AnnounceTaken();
}

std::optional<std::int32_t> BuildingWarehouseManager::GetUnlockPrice(std::int32_t index) const {
    const std::vector<std::int32_t>& prices = _warehouseProperties->Prices();
    // Slot 1 is free, so with 1 unlocked the next slot costs prices[0], and with 3 unlocked index
    // 0 reads prices[2] and index 1 reads prices[3]. The 64-bit sum keeps a large index from
    // overflowing before the range check.
    const std::int64_t at = static_cast<std::int64_t>(index) + _unlockedSlots - 1;
    if (index < 0 || at < 0 || at >= static_cast<std::int64_t>(prices.size())) return std::nullopt;
    return prices[static_cast<std::size_t>(at)];
}

std::shared_ptr<GenericPopupRequest> BuildingWarehouseManager::MakeUnlockSlotRequest() {
    const std::optional<std::int32_t> price = GetUnlockPrice(0);
    if (!price) return nullptr;
    const engine::Sprite* slot = UISpriteAssetCollection::IsAvailable()
                                     ? UISpriteAssetCollection::Instance()->GetSprite(UISpriteType::WarehouseSlot)
                                     : nullptr;
    const engine::Sprite* cash = CurrencySpriteAssetCollection::IsAvailable()
                                     ? CurrencySpriteAssetCollection::Instance()->GetCurrencySprite(
                                           Currency::CashCurrency(Decimal(0)), CurrencySpriteSize::Smallest)
                                     : nullptr;
    // Captured by value so the button buys the slot that was shown: if the count is 2 now and 3 at
    // the click, the purchase can tell the difference. The callback also holds this object, which
    // has to outlive the popup.
    const std::int32_t slotsWhenAsked = _unlockedSlots;
    auto request = std::make_shared<GenericPopupRequest>("building_warehouse_buy_slot_confirm", false);
    request->SetTexts(Localization::Key("slot_empty"), Localization::Key("purchase_item_confirm"), nullptr)
        .SetGreenButton(Localization::Integer(*price), nullptr,
                        [this, slotsWhenAsked] { PurchaseSlot(slotsWhenAsked); }, cash)
        .SetRedCancelButton()
        .SetIcon(slot);
    return request;
}

void BuildingWarehouseManager::UnlockSlot() {
    std::shared_ptr<GenericPopupRequest> request = MakeUnlockSlotRequest();
    if (request == nullptr) {
        engine::Log::Warning("Every warehouse slot is unlocked already");
        return;
    }
    _popupManager->RequestPopup(std::move(request));
}

bool BuildingWarehouseManager::PurchaseSlot(std::int32_t slotsWhenAsked) { return BuySlot(slotsWhenAsked, std::nullopt); }

bool BuildingWarehouseManager::BuySlot(std::int32_t slotsWhenAsked, std::optional<Currencies> payment) {
    if (_slotPurchasePending) return false;
    BuyWarehouseSlot purchase(*this, CommandServices{.gameState = _gameState, .requestSave = _requestSave},
                              BuyWarehouseSlot::Request{.slotsWhenAsked = slotsWhenAsked, .payment = std::move(payment)});
    const CommandAnswer answer = purchase.Execute();
    if (answer.Allowed()) return true;
    // Only a shortage of currency is worth an offer; other refusals end the purchase with nothing
    // pending.
    if (answer.reason != CommandReason::NotEnoughCurrency) return false;
    if (!GameState::CanShowMoreCashGold(answer.missing)) {
        engine::Log::Error("Missing currencies is not supported for currency '" + answer.missing.ToString() + "'.");
        return false;
    }
    // Set before the request, so a callback that runs inside the call can clear it and it does not
    // stay set afterwards.
    _slotPurchasePending = true;
    _gameState->MoreCashGoldRequester().RequestMoreCashGoldOffer(
        answer.price, 0, true, [this, slotsWhenAsked](bool success, const Currencies& offer) {
            // Cleared first, because BuySlot returns at once while the flag is set; a declined
            // offer thus also leaves the next purchase free to start.
            _slotPurchasePending = false;
            if (success) BuySlot(slotsWhenAsked, offer);
        });
    return true;
}

void BuildingWarehouseManager::AddSlot() {
    ++_unlockedSlots;
    Serialize();
}

std::int32_t BuildingWarehouseManager::GetBuildingCount(std::string_view name) const {
    return Count(_storedBuildings, name, false) + Count(_newBuildings, name, false);
}

std::int32_t BuildingWarehouseManager::GetCashBuildingCount(std::string_view name) const {
    return Count(_storedBuildings, name, true) + Count(_newBuildings, name, true);
}

// Makes the same checks as ConsumeProduct but logs nothing and changes nothing, so it can be used
// to probe a product.
bool BuildingWarehouseManager::CanConsumeProduct(const QuenStoreProduct& product) const {
    if (product.Category() != StoreProductCategory::Landmark) return false;
    const std::optional<std::string> name = product.LandmarkName();
    if (!name) return false;
    for (const std::string& key : _configuration->BaseKeysWithType(LandmarkType))
        if (key == *name && dynamic_cast<const kor::BuildingProperties*>(_configuration->GetGridTileProperties(key)))
            return true;
    return false;
}

bool BuildingWarehouseManager::ConsumeProduct(const QuenStoreProduct& product) {
    if (product.Category() != StoreProductCategory::Landmark) {
        engine::Log::Error("Missing product consumer for product category '" + ToString(product.Category()) + "'");
        return false;
    }
    const std::optional<std::string> name = product.LandmarkName();
    if (!name) {
        engine::Log::Error("Can't consume product '" + product.Identifier() + "' because it has no property 'name'.");
        return false;
    }
    for (const std::string& key : _configuration->BaseKeysWithType(LandmarkType)) {
        if (key != *name) continue;
        if (const auto* landmark = dynamic_cast<const kor::BuildingProperties*>(_configuration->GetGridTileProperties(key))) {
            // Level 0, not a cash building, and put among the new ones, so a bought landmark needs
            // no vacant slot and raises the added event.
            SaveBuilding(*landmark, 0, false, true, WarehouseSource::LandmarkShop);
            return true;
        }
    }
    engine::Log::Error("Can't consume product '" + product.Identifier() + "' because game product name '" + *name +
                       "' can't be matched to a landmark.");
    return false;
}

}  // namespace kor
