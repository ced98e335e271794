/*
 * Picks a random gold building the player cannot afford even at the discount and holds it until it
 * is bought or refused. CanDealBeOffered makes the choice, then Purchase or IgnoreOffer ends it.
 * Both endings keep one order: change the discount, call OnOfferShown to record the building and
 * write the storage, and only then clear the selection.
 */
#include "events/offers/OneTimeOfferBuilding.h"

#include <algorithm>
#include <memory>

#include "analytics/Analytics.h"
#include "buildings/BuildingWarehouseManager.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/platform/Random.h"

namespace kor {

OneTimeOfferBuilding::OneTimeOfferBuilding(StorageDictionary storage, GameState& gameState,
                                           BuildingWarehouseManager& warehouse,
                                           const OneTimeOfferBuildingProperties& properties,
                                           std::vector<const BuildingProperties*> allBuildings, GameStats& gameStats)
    : OneTimeOfferBase(properties),
      _storage(std::move(storage)),
      _gameState(&gameState),
      _warehouse(&warehouse),
      _properties(&properties),
      _allBuildings(std::move(allBuildings)),
      _gameStats(&gameStats) {
    if (_storage.Contains(ShownOffersKey)) _shownOffers = _storage.GetDictionary<double>(ShownOffersKey);
    _lastShown = _storage.Get<double>(LastShownKey, 0.0);
    // An absent key leaves the optional empty, which is different from a stored 0: empty means the
    // configured initial discount applies.
    if (_storage.Contains(CurrentDiscountKey)) _currentDiscount = _storage.Get<float>(CurrentDiscountKey, 0.0f);
}

float OneTimeOfferBuilding::CurrentDiscountPercentage() const {
    return _currentDiscount.value_or(_properties->InitialDiscount());
}

void OneTimeOfferBuilding::SetCurrentDiscountPercentage(float value) {
    // With bounds of 0.2 and 0.5, a step up to 0.55 is kept as 0.5. The configured minimum must
    // not exceed the maximum, as std::clamp requires.
    _currentDiscount = std::clamp(value, _properties->MinimumDiscount(), _properties->MaximumDiscount());
}

Decimal OneTimeOfferBuilding::NormalPrice() const {
    if (_building == nullptr) return Decimal::Zero;
    return _building->GetConstructionCost(*_gameState, *_gameStats, *_warehouse).Value();
}

bool OneTimeOfferBuilding::CanDealBeOffered(std::int32_t level) {
    // With no stored time _lastShown is 0, so the cooldown does not hold back a first offer.
    if (!OfferEnabled() || level < _properties->MinimumLevelRequired() ||
        Now() - _lastShown < _properties->CooldownSeconds())
        return false;
    // A pending selection is kept, so asking again does not draw another building.
    if (_building != nullptr) return true;
    return SelectNewOfferBuilding();
}

bool OneTimeOfferBuilding::SelectNewOfferBuilding() {
    const double now = Now();
    const double oldest = now - _properties->ExpirationSeconds();
    // Expired entries go before the filter below, so their buildings can be chosen again in this
    // same pass.
    std::erase_if(_shownOffers, [oldest](const auto& entry) { return entry.second < oldest; });
    const Decimal gold = _gameState->Balance().GetValue("Gold");
    std::vector<const BuildingProperties*> unlocked;
    std::vector<const BuildingProperties*> locked;
    const std::int32_t level = _gameState->Level();
    for (const BuildingProperties* building : _allBuildings) {
        if (building == nullptr || _shownOffers.contains(building->BaseKey())) continue;
        const Currency cost = building->GetConstructionCost(*_gameState, *_gameStats, *_warehouse);
        // Compares the discounted price, not the usual one. With 500 gold and a discount of 0.35,
        // a cost of 700 comes to 455 and is skipped, while 800 comes to 520 and stays.
        if (!cost.IsMatchingName("Gold") || GetDiscountedPrice(cost.Value()) <= gold) continue;
        (building->IsUnlocked(level) ? unlocked : locked).push_back(building);
    }
    // Locked buildings are a fallback, used only when no unlocked one qualifies.
    const std::vector<const BuildingProperties*>& taken = unlocked.empty() ? locked : unlocked;
    if (taken.empty()) return false;
    // Relies on the upper bound being exclusive: 3 candidates give indexes 0 to 2.
    _building = taken[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(taken.size())))];
    return true;
}

void OneTimeOfferBuilding::Purchase(Action success, Action cancel) {
    const BuildingProperties* building = _building;
    if (building == nullptr) {
        if (cancel) cancel();
        return;
    }
    // Fixed now and captured, so the amount charged and the amount reported agree even if the
    // discount changes before the answer.
    const Currency price = Currency::GoldCurrency(DiscountedPrice());
    // The answer may come from the more-gold popup, after the offer was refused or bought otherwise:
    // only the building still selected is granted.
    std::weak_ptr<bool> alive = _alive;
    _gameState->SpendCurrencies(
        price, 0, false, CurrenciesSpentReason::OneTimeOffer,
        [this, alive, building, price, success, cancel](bool paid, const Currencies&) {
            // The destructor sets the flag to false and releases it. Either sign ends the callback
            // before it touches a member, and then neither success nor cancel runs.
            const auto token = alive.lock();
            if (!token || !*token) return;
            if (!paid || _building != building) {
                if (cancel) cancel();
                return;
            }
            _warehouse->SaveBuilding(*building, 0, false, true, WarehouseSource::OneTimeOffer);
            // Lowered before OnOfferShown, whose write then stores the new value.
            SetCurrentDiscountPercentage(CurrentDiscountPercentage() - _properties->DiscountDecrement());
            Analytics::OneTimeOfferBuildingPurchased(building->BaseKey(), price);
            OnOfferShown();
            // Cleared last, because OnOfferShown takes the key for _shownOffers from it.
            _building = nullptr;
            if (success) success();
        });
}

void OneTimeOfferBuilding::IgnoreOffer() {
    SetCurrentDiscountPercentage(CurrentDiscountPercentage() + _properties->DiscountIncrement());
    OnOfferShown();
    _building = nullptr;
}

void OneTimeOfferBuilding::OnOfferShown() {
    const double now = Now();
    // With nothing selected, only the cooldown restarts.
    if (_building != nullptr) _shownOffers[_building->BaseKey()] = now;
    _lastShown = now;
    Write();
}

void OneTimeOfferBuilding::Write() const {
    _storage.Set(ShownOffersKey, _shownOffers);
    _storage.Set(LastShownKey, _lastShown);
    // An unset discount removes the key, so the next load falls back to the initial one again.
    _storage.SetOrRemove(CurrentDiscountKey, _currentDiscount);
}

StorageDictionary OneTimeOfferBuilding::Serialize() const {
    // Writes first, so the result also reflects entries dropped since the last write.
    Write();
    return _storage;
}

}  // namespace kor
