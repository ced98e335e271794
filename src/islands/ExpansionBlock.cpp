#include "islands/ExpansionBlock.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/config/Multipliers.h"
#include "islands/ExpansionCostManager.h"
#include "islands/KorExpansions.h"
#include "foundation/utilities/ListExtensions.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/BuySign.h"
#include "islands/BuilderBase.h"
#include "islands/tiles/ExpansionChest.h"
#include "islands/tiles/ITileConfiguration.h"
#include "islands/tiles/Scenery.h"

namespace kor {

namespace {

constexpr std::string_view BuySignBaseKey = "BuySign";
constexpr std::string_view ExpansionChestBaseKey = "ExpansionChest";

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
      _size(size),
      _shouldPlaceChest(definition.HasExpansionChest) {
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
        // A chest left from an earlier run is bound without its entry.
        if (auto* chest = dynamic_cast<ExpansionChest*>(StoredTile(ChestIndexKey))) {
            _chest = chest;
            chest->Initialize(*this, false);
        }
    }
}

GridTile* ExpansionBlock::StoredTile(std::string_view key) {
    if (_isometricGrid == nullptr || !_storage.Contains(key)) return nullptr;
    const GridIndex index(_storage.GetStorageDict(key));
    if (!_isometricGrid->IsWithinBounds(index)) return nullptr;
    return _isometricGrid->GetTileAt(index);
}

kor::BuySign* ExpansionBlock::BuySign() {
    if (kor::BuySign* sign = _buySign.Get()) return sign;
    if (_storage.Contains(BuySignIndexKey)) {
        auto* sign = dynamic_cast<kor::BuySign*>(StoredTile(BuySignIndexKey));
        if (sign != nullptr) {
            _buySign = sign;
            sign->Initialize(*this);
            return sign;
        }
        _storage.Remove(BuySignIndexKey);
    }
    return nullptr;
}

void ExpansionBlock::SetBuySign(kor::BuySign* sign) {
    _buySign = sign;
    if (sign == nullptr) {
        _storage.Remove(BuySignIndexKey);
        return;
    }
    _storage.Set(BuySignIndexKey, sign->Index().Serialize());
    sign->Initialize(*this);
}

ExpansionChest* ExpansionBlock::Chest() {
    if (ExpansionChest* chest = _chest.Get()) return chest;
    auto* chest = dynamic_cast<ExpansionChest*>(StoredTile(ChestIndexKey));
    if (chest != nullptr) _chest = chest;
    return chest;
}

void ExpansionBlock::SetChest(ExpansionChest* chest) {
    _chest = chest;
    if (chest == nullptr) {
        _storage.Remove(ChestIndexKey);
        return;
    }
    _storage.Set(ChestIndexKey, chest->Index().Serialize());
    chest->Initialize(*this, true);
}

std::vector<GridIndex> ExpansionBlock::CandidateCells() const {
    std::vector<GridIndex> cells;
    if (_isometricGrid == nullptr) return cells;
    for (std::int32_t u = _origin.u; u < _origin.u + _size.u; ++u)
        for (std::int32_t v = _origin.v; v < _origin.v + _size.v; ++v)
            if (_isometricGrid->IsWithinBounds(u, v) && (*_isometricGrid)(u, v).Type() != SurfaceType::None)
                cells.emplace_back(u, v);
    return cells;
}

GridTile* ExpansionBlock::TryPlace(std::string_view baseKey, GridIndex cell) {
    if (_isometricGrid == nullptr || _owner == nullptr) return nullptr;
    const GridTileContext& context = _owner->TileContext();
    const BuildingsAssetCollection* templates =
        BuildingsAssetCollection::IsAvailable() ? BuildingsAssetCollection::Instance() : nullptr;
    const GridTileTemplate* tileTemplate = templates != nullptr ? templates->GetAsset(std::string(baseKey)) : nullptr;
    const GridTileProperties* properties =
        context.configuration != nullptr ? context.configuration->GetGridTileProperties(baseKey) : nullptr;
    if (tileTemplate == nullptr || properties == nullptr) return nullptr;
    if (GridTile* standing = _isometricGrid->GetTileAt(cell)) {
        if (dynamic_cast<Scenery*>(standing) == nullptr) return nullptr;
        standing->DestroyTile();
    }
    if (BuilderBase* builder = _owner->Builder()) {
        if (!builder->BuildAt(*tileTemplate, *properties, cell, false, true, true)) return nullptr;
        return _isometricGrid->GetTileAt(cell);
    }
    GridTile& tile = tileTemplate->Instantiate(_isometricGrid->GetTransform());
    tile.Initialize(StorageDictionary(), _isometricGrid, context, properties, std::nullopt);
    if (!_isometricGrid->AddTileAt(tile, cell, true)) {
        engine::Object::Destroy(tile.GetGameObject());
        return nullptr;
    }
    return &tile;
}

void ExpansionBlock::UpdateBuySign() {
    if (_isometricGrid == nullptr) return;
    if (_isometricGrid->ReadOnlyGrid()) return;  // visited islands are not for sale
    kor::BuySign* sign = BuySign();
    if (_canUnlock && sign == nullptr) {
        std::vector<GridIndex> cells = CandidateCells();
        if (cells.empty()) return;
        std::int32_t minU = cells.front().u, maxU = minU, minV = cells.front().v, maxV = minV;
        for (const GridIndex cell : cells) {
            minU = std::min(minU, cell.u);
            maxU = std::max(maxU, cell.u);
            minV = std::min(minV, cell.v);
            maxV = std::max(maxV, cell.v);
        }
        const std::int32_t centreU = minU + (maxU - minU) / 2, centreV = minV + (maxV - minV) / 2;
        const auto distance = [centreU, centreV](GridIndex cell) {
            return (cell.u - centreU) * (cell.u - centreU) + (cell.v - centreV) * (cell.v - centreV);
        };
        std::sort(cells.begin(), cells.end(), [&distance](GridIndex a, GridIndex b) { return distance(a) < distance(b); });
        for (const GridIndex cell : cells) {
            if (auto* placed = dynamic_cast<kor::BuySign*>(TryPlace(BuySignBaseKey, cell))) {
                SetBuySign(placed);
                return;
            }
        }
    } else if (!_canUnlock && sign != nullptr) {
        SetBuySign(nullptr);
        sign->DestroyTile();
    }
}

void ExpansionBlock::UpdateExpansionChest() {
    if (_isometricGrid == nullptr || _isometricGrid->ReadOnlyGrid()) return;
    if (!_shouldPlaceChest || (!Unlocked() && !_canUnlock) || PlacedChest() || Chest() != nullptr) return;
    std::vector<GridIndex> cells = CandidateCells();
    ListExtensions::Shuffle(cells);
    for (const GridIndex cell : cells) {
        if (auto* placed = dynamic_cast<ExpansionChest*>(TryPlace(ExpansionChestBaseKey, cell))) {
            SetPlacedChest(true);
            SetChest(placed);
            return;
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
    UpdateBuySign();
    UnlockedEvent.Invoke(*this, spent);
    return true;
}

void ExpansionBlock::UpdateBlock(bool areNeighboursUnlocked) {
    const bool canUnlock = Unlocked() ? false : (areNeighboursUnlocked || _initiallyUnlocked);
    if (canUnlock != _canUnlock) {
        _canUnlock = canUnlock;
        CanUnlockChangedEvent.Invoke(*this, canUnlock);
        if (canUnlock && (_automaticUnlock || _initiallyUnlocked)) Unlock(Currencies());
    }
    UpdateBuySign();
    UpdateExpansionChest();
}

std::string ExpansionBlock::ToString() const {
    return "[ExpansionBlock: U=" + std::to_string(_u) + ", V=" + std::to_string(_v) + ", Origin=" + _origin.ToString() +
           ", Size=(" + std::to_string(_size.u) + "," + std::to_string(_size.v) + "), Unlocked=" +
           (Unlocked() ? "True" : "False") + "]";
}

}  // namespace kor
