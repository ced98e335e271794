#include "islands/ExpansionBlock.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/config/Multipliers.h"
#include "islands/ExpansionCostManager.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"

namespace kor {

namespace {

// The least base cash price of a block.
constexpr std::int32_t MinimumBaseCashPrice = 50000;

}  // namespace

ExpansionBlock::ExpansionBlock(StorageDictionary storage, GridIndex index, GridSize size)
    : _storage(std::move(storage)),
      _u(index.u),
      _v(index.v),
      _origin(index.u * size.u, index.v * size.v),
      _size(size) {}

ExpansionBlock::ExpansionBlock(StorageDictionary storage, const Multipliers* multipliers, IsometricGrid* isometricGrid,
                               ExpansionCostManager* expansionCostManager, const IslandSetup::Expansion& definition,
                               GridSize size)
    : _storage(std::move(storage)),
      _multipliers(multipliers),
      _isometricGrid(isometricGrid),
      _expansionCostManager(expansionCostManager),
      _initiallyUnlocked(definition.InitiallyUnlocked),
      _automaticUnlock(definition.AutomaticallyUnlocked),
      _u(definition.Index.u),
      _v(definition.Index.v),
      _origin(definition.Index.u * size.u, definition.Index.v * size.v),
      _size(size) {
    if (_isometricGrid != nullptr) {
        for (std::int32_t v = _origin.v; v < _origin.v + _size.v; ++v) {
            for (std::int32_t u = _origin.u; u < _origin.u + _size.u; ++u) {
                if (_isometricGrid->IsWithinBounds(u, v) && (*_isometricGrid)(u, v).Type() != SurfaceType::None) {
                    ++_availableElements;
                }
            }
        }
        if (Unlocked()) {
            for (std::int32_t v = _origin.v; v < _origin.v + _size.v; ++v)
                for (std::int32_t u = _origin.u; u < _origin.u + _size.u; ++u)
                    if (_isometricGrid->IsWithinBounds(u, v)) (*_isometricGrid)(u, v).SetUnlocked(true);
        }
    }
}

Currencies ExpansionBlock::Price() {
    if (_storage.Contains(PriceKey)) return Currencies(_storage.GetStorageDict(PriceKey));
    Currencies price = CalculatePrice();
    _storage.Set(PriceKey, price.Serialize());
    return price;
}

Currencies ExpansionBlock::CalculatePrice() {
    if (_availableElements == 0) return Currencies();
    const float fraction = static_cast<float>(_availableElements) / static_cast<float>(_size.u * _size.v);
    const Decimal f = Decimal::FromFloat(fraction);
    const std::int32_t cost =
        _expansionCostManager != nullptr ? _expansionCostManager->GetCashCost() : ExpansionCostManager::DefaultCashCost;
    const Decimal base = Decimal::Max(Decimal(MinimumBaseCashPrice), Decimal::Multiply(Decimal(cost), f));
    const Decimal multiplier =
        _multipliers != nullptr ? _multipliers->GetMultiplier(MultiplierType::ExpansionCashCost) : Decimal::One;
    const Decimal c = Decimal::Multiply(base, multiplier);
    // Rounded up to two significant digits' worth of fives: 5 for [100, 1000), 50 for [1000, 10000) ...
    const int k = static_cast<int>(std::floor(std::log10(c.ToDouble())));
    Decimal step(5);
    for (int i = 0; i < k - 2; ++i) step = Decimal::Multiply(step, Decimal(10));
    for (int i = 0; i > k - 2; --i) step = Decimal::Divide(step, Decimal(10));
    const Decimal cash = Decimal::Multiply(step, Decimal::Ceiling(Decimal::Divide(c, step)));
    const std::int32_t counter = KorExpansions::GoldCostCounter();
    const std::int64_t g = std::max<std::int64_t>(10, 5 * static_cast<std::int64_t>(counter) + 25);
    const Decimal gold = Decimal::Multiply(
        Decimal(5), Decimal::Ceiling(Decimal::Divide(Decimal::Multiply(f, Decimal(static_cast<long long>(g))), Decimal(5))));
    Currencies price;
    price.SetValue("Cash", cash);
    price.SetValue("Gold", gold);
    return price;
}

void ExpansionBlock::MarkCellsUnlocked() {
    if (_isometricGrid == nullptr) return;
    for (std::int32_t v = _origin.v; v < _origin.v + _size.v; ++v)
        for (std::int32_t u = _origin.u; u < _origin.u + _size.u; ++u)
            if (_isometricGrid->IsWithinBounds(u, v)) (*_isometricGrid)(u, v).SetUnlocked(true);
}

bool ExpansionBlock::Unlock(const Currencies& spent) {
    if (Unlocked() || !_canUnlock) {
        engine::Log::Warning(std::string("Unlocked || !CanUnlock  (") + (Unlocked() ? "True" : "False") + " " +
                             (_canUnlock ? "True" : "False") + ")");
        return false;
    }
    SetUnlocked(true);
    _canUnlock = false;
    MarkCellsUnlocked();
    UnlockedEvent.Invoke(*this, spent);
    return true;
}

void ExpansionBlock::UpdateBlock(bool areNeighboursUnlocked) {
    const bool canUnlock = Unlocked() ? false : (areNeighboursUnlocked || _initiallyUnlocked);
    if (canUnlock == _canUnlock) return;
    _canUnlock = canUnlock;
    CanUnlockChangedEvent.Invoke(*this, canUnlock);
    if (canUnlock && (_automaticUnlock || _initiallyUnlocked)) Unlock(Currencies());
}

std::string ExpansionBlock::ToString() const {
    return "[ExpansionBlock: U=" + std::to_string(_u) + ", V=" + std::to_string(_v) + ", Origin=" + _origin.ToString() +
           ", Size=(" + std::to_string(_size.u) + "," + std::to_string(_size.v) + "), Unlocked=" +
           (Unlocked() ? "True" : "False") + "]";
}

}  // namespace kor
