/*
 * Keeps the current set of key deals, sells from it and replaces it when its time is up or a
 * refresh is paid for. Timer, paid refresh and constructor all end in RefreshKeyDeals, which sets
 * the new end time, picks the buildings and restarts the wait. Purchases come back through each
 * deal's own event and are passed on to the manager's listeners. Replacing the set destroys the
 * old deals, so pointers obtained from KeyDeals must be dropped when the change event arrives.
 */
#include "events/offers/KeyDealsManager.h"

#include <algorithm>

#include "analytics/Analytics.h"
#include "buildings/BuildingWarehouseManager.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/platform/Random.h"
#include "foundation/application/Log.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

KeyDealsManager::KeyDealsManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats,
                                 const Multipliers& multipliers, BuildingWarehouseManager& warehouse,
                                 RoutineRunner& routineRunner, const KeyDealsProperties& properties,
                                 std::vector<const BuildingProperties*> allBuildings)
    : _storage(std::move(storage)),
      _gameState(&gameState),
      _gameStats(&gameStats),
      _multipliers(&multipliers),
      _warehouse(&warehouse),
      _routineRunner(&routineRunner),
      _properties(&properties),
      _allBuildings(std::move(allBuildings)) {
    const DateTime now = AntiCheatDateTime::UtcNow();
    _nextUpdateTime = _storage.GetDateTime(NextUpdateTimeKey, now);
    // The stored deals work out their type while being built and ask this manager for its
    // look-ahead levels, so the properties pointer must be set by then, as the initializer list
    // does.
    if (_storage.Contains(KeyDealsListKey))
        for (const StorageDictionary& stored : _storage.GetList<StorageDictionary>(KeyDealsListKey))
            _deals.push_back(std::make_unique<KeyDeal>(stored, _allBuildings, Collaborators()));
    _gameState->VisuallyLevelledUpEvent += Callback<void(std::int32_t)>::Bind(this, &KeyDealsManager::OnVisuallyLevelledUp);
    // With nothing stored, the end time defaults to now and passes the first test, so it is the
    // missing deals that lead to a new set. A set that is still running but shorter than the
    // configured amount is replaced too.
    if (_nextUpdateTime >= now && static_cast<std::int32_t>(_deals.size()) >= Amount()) {
        for (auto& deal : _deals) Subscribe(*deal);
        StartWait();
    } else {
        RefreshKeyDeals();
    }
}

KeyDealsManager::~KeyDealsManager() {
    *_alive = false;
    Release();
}

void KeyDealsManager::Release() {
    if (_released) return;
    // Set first, so that a second call does nothing and neither StartWait nor a late refresh
    // payment can start a new wait. The destructor calls this as well, so an earlier explicit
    // release is fine.
    _released = true;
    _gameState->VisuallyLevelledUpEvent -= Callback<void(std::int32_t)>::Bind(this, &KeyDealsManager::OnVisuallyLevelledUp);
    if (_waitRoutine && _routineRunner->IsRunning(*_waitRoutine)) _routineRunner->StopCoroutine(*_waitRoutine);
    _waitRoutine.reset();
}

KeyDeal::Collaborators KeyDealsManager::Collaborators() const {
    return KeyDeal::Collaborators{.manager = this, .gameStats = _gameStats, .gameState = _gameState,
                                  .multipliers = _multipliers, .warehouse = _warehouse};
}

std::vector<KeyDeal*> KeyDealsManager::KeyDeals() const {
    std::vector<KeyDeal*> deals;
    deals.reserve(_deals.size());
    for (const auto& deal : _deals) deals.push_back(deal.get());
    return deals;
}

TimeSpan KeyDealsManager::DealTimeRemaining() const { return _nextUpdateTime - AntiCheatDateTime::UtcNow(); }

bool KeyDealsManager::BuyKeyDeal(KeyDeal& deal) {
    // The popup greys a bought deal out; the manager refuses it too, so no second payment is taken.
    const bool inSet = std::any_of(_deals.begin(), _deals.end(), [&](const auto& owned) { return owned.get() == &deal; });
    // The set is searched by address first, so a deal outside it is refused without being read.
    if (!inSet || deal.Purchased() || deal.Type() == KeyDeal::KeyDealType::Invalid) {
        Log::Error("The key deal can't be bought: it is bought already or not on offer.");
        return false;
    }
    // The price is taken once, so the amount paid and the amount reported are the same even if the
    // deal's price would come out differently afterwards.
    const Currency price = deal.Price();
    if (!_gameState->SpendCurrencies(price, CurrenciesSpentReason::KeyDeals)) return false;
    _warehouse->SaveBuilding(*deal.GetBuildingProperties(), 0, false, true, WarehouseSource::Keydeal);
    // This runs the purchase handlers at once, with the building already in the warehouse. The
    // deal is read again on the next line, so those handlers must not replace the set.
    deal.SetPurchased();
    Analytics::KeyDealPurchased(deal.GetBuildingProperties()->BaseKey(), Currencies{price});
    return true;
}

void KeyDealsManager::BuyKeyDealsRefresh() {
    // The set is replaced only once the gold is paid: at once, or when the more-gold popup completes.
    std::weak_ptr<bool> alive = _alive;
    _gameState->SpendCurrencies(Currency::GoldCurrency(Decimal(RefreshGoldPrice)), CurrenciesSpentReason::KeyDeals,
                                [this, alive](bool success, const Currencies&) {
                                    const auto token = alive.lock();
                                    // The token is tested before any member is touched, because
                                    // the answer may come after the manager is gone. The flag it
                                    // points to turns false as destruction begins, and the
                                    // released test covers a manager that still exists but has
                                    // been shut down.
                                    if (success && token && *token && !_released) RefreshKeyDeals();
                                });
}

void KeyDealsManager::RefreshKeyDeals() {
    // The end time is set before the buildings are picked, because picking raises the change event
    // and listeners may ask for the time remaining.
    _nextUpdateTime = AntiCheatDateTime::UtcNow().AddSeconds(_properties->RefreshTimeSeconds());
    PickDealBuildings();
    StartWait();
}

void KeyDealsManager::ClearDeals() {
    for (auto it = _deals.rbegin(); it != _deals.rend(); ++it)
        (*it)->KeyDealPurchasedEvent -= Callback<void(KeyDeal&)>::Bind(this, &KeyDealsManager::OnKeyDealPurchased);
    _deals.clear();
}

void KeyDealsManager::Subscribe(KeyDeal& deal) {
    deal.KeyDealPurchasedEvent += Callback<void(KeyDeal&)>::Bind(this, &KeyDealsManager::OnKeyDealPurchased);
}

void KeyDealsManager::PickDealBuildings() {
    ClearDeals();
    // The shuffle works on a copy, so the configuration order stays intact. Each step swaps a
    // random entry among the first n into the last of those places: with 4 buildings it draws from
    // indexes 0 to 3, then 0 to 2, then 0 to 1. The upper bound must be exclusive, or the first
    // draw could run past the end.
    std::vector<const BuildingProperties*> shuffled = _allBuildings;
    for (std::size_t n = shuffled.size(); n >= 2; --n)
        std::swap(shuffled[static_cast<std::size_t>(KeyDeal::Draws().Range(0, static_cast<int>(n)))], shuffled[n - 1]);
    for (const BuildingProperties* building : shuffled) {
        if (static_cast<std::int32_t>(_deals.size()) >= Amount()) break;
        if (building == nullptr) continue;
        if (auto deal = KeyDeal::TryCreate(*building, Collaborators())) {
            Subscribe(*deal);
            _deals.push_back(std::move(deal));
        }
    }
    // A short set is still announced and stays until its time ends or a refresh is paid for, but
    // the next load replaces it if it is still below the amount.
    if (static_cast<std::int32_t>(_deals.size()) != Amount())
        Log::Error("Only " + std::to_string(_deals.size()) + " key deals could be created");
    RaiseChanged();
}

void KeyDealsManager::StartWait() {
    if (_released) return;
    if (_waitRoutine && _routineRunner->IsRunning(*_waitRoutine)) _routineRunner->StopCoroutine(*_waitRoutine);
    _waitRoutine.reset();
    const RoutineRunner::RoutineId id = _routineRunner->StartCoroutine(WaitForEndOfDeal());
    // The id is kept only while the routine is running, so a later stop never aims at one that
    // ended within the start call.
    if (_routineRunner->IsRunning(id)) _waitRoutine = id;
}

engine::Routine KeyDealsManager::WaitForEndOfDeal() {
    // Never within the start call: a set of no lifetime would otherwise replace itself forever.
    co_yield engine::NextFrame();
    // The end time is read again at each check. The condition uses this manager, so Release has to
    // stop the routine before the manager goes.
    co_yield engine::WaitUntil([this] { return AntiCheatDateTime::UtcNow() >= _nextUpdateTime; });
    // The id is cleared first because RefreshKeyDeals calls StartWait, which would otherwise stop
    // the very routine that is executing here.
    _waitRoutine.reset();
    RefreshKeyDeals();
}

void KeyDealsManager::OnKeyDealPurchased(KeyDeal& deal) {
    KeyDealBoughtEvent.Invoke(deal);
    RaiseChanged();
}

void KeyDealsManager::OnVisuallyLevelledUp(std::int32_t) {
    bool changed = false;
    // UpdateType stands on the left so that it runs for every deal; the other way round, the first
    // change would short-circuit the rest. However many deals change, listeners are told once.
    for (auto& deal : _deals) changed = deal->UpdateType() || changed;
    if (changed) RaiseChanged();
}

void KeyDealsManager::RaiseChanged() { OnKeyDealsChangedEvent.Invoke(KeyDeals()); }

void KeyDealsManager::Serialize() const {
    _storage.Set(NextUpdateTimeKey, _nextUpdateTime);
    std::vector<StorageDictionary> stored;
    // Invalid deals write an empty entry, so the stored list keeps the length and order of the
    // set, and the constructor counts those entries when it compares against the amount.
    for (const auto& deal : _deals) stored.push_back(deal->Serialize());
    _storage.Set(KeyDealsListKey, stored);
}

}  // namespace kor
