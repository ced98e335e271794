/*
 * Scatters random scenery over the still locked expansion blocks of an island, once in the life of
 * its storage. Initialize reads the saved state, narrows the scenery list to what this grid's
 * surfaces can carry and runs the placement, which records itself as done. For each block it
 * collects free cells that some item fits, shuffles them and tries as many as the block's setup
 * asks for. The choice of item goes through a per-surface list that is built on first use and
 * kept.
 */
#include "islands/scenery/KorSceneryManager.h"

#include <optional>

#include "engine/platform/Random.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/utilities/EnumExtensions.h"
#include "foundation/utilities/ListExtensions.h"
#include "islands/BuilderBase.h"
#include "islands/ExpansionBlock.h"
#include "islands/KorExpansions.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/GridTile.h"

namespace kor {

void KorSceneryManager::Initialize(StorageDictionary storage, IsometricGrid& isometricGrid, KorExpansions& expansions,
                                   const std::vector<const GridTileProperties*>& sceneryProperties,
                                   const GridTileContext& context) {
    _isometricGrid = &isometricGrid;
    _expansions = &expansions;
    _context = context;
    _storage = std::move(storage);
    _sceneryTimestamp = _storage.Get<std::int64_t>(SceneryTimestampKey, 0);
    _initialSceneryPlaced = _storage.Get<bool>(InitialSceneryPlacedKey, false);
    // Both lists depend on this grid's surfaces, so a repeated Initialize must not keep the
    // earlier ones.
    _sceneryProperties.clear();
    _availablePrefabs.clear();
    const auto& available = isometricGrid.AvailableElementTypes();
    for (const GridTileProperties* item : sceneryProperties) {
        if (item == nullptr) continue;
        if (item->SurfaceType() == SurfaceType::AnyTypeOfLand || available.contains(item->SurfaceType())) {
            _sceneryProperties.push_back(item);
        }
    }
    PlaceInitialScenery();
}

const std::vector<const GridTileProperties*>& KorSceneryManager::FittingFor(SurfaceType type) {
    auto found = _availablePrefabs.find(type);
    if (found != _availablePrefabs.end()) return found->second;
    std::vector<const GridTileProperties*> fitting;
    for (const GridTileProperties* item : _sceneryProperties) {
        const SurfaceType surface = item->SurfaceType();
        bool fits = false;
        // On the exclusive surface only items made for exactly that surface fit; items for any
        // land are left out there, though they fit other land.
        if (type == _exclusiveElementType && type != SurfaceType::None) {
            fits = surface == type;
        } else if (surface == SurfaceType::AnyTypeOfLand) {
            fits = EnumExtensions::IsLand(type);
        } else {
            fits = surface == type;
        }
        if (fits) fitting.push_back(item);
    }
    // An empty result is kept too, so a surface without scenery is searched only once.
    return _availablePrefabs.emplace(type, std::move(fitting)).first->second;
}

const GridTileProperties* KorSceneryManager::GetPropertiesForType(SurfaceType type) {
    const auto& fitting = FittingFor(type);
    if (fitting.empty()) return nullptr;
    return fitting[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(fitting.size())))];
}

void KorSceneryManager::PlaceInitialScenery() {
    if (_initialSceneryPlaced) return;
    IsometricGrid* grid = _isometricGrid.Get();
    KorExpansions* expansions = _expansions.Get();
    const BuildingsAssetCollection* templates =
        BuildingsAssetCollection::IsAvailable() ? BuildingsAssetCollection::Instance() : nullptr;
    // Leaves the placed flag unset, so a later Initialize can try again.
    if (grid == nullptr || expansions == nullptr) return;
    for (const IslandSetup::Expansion& entry : expansions->ExpansionData()) {
        // Setup indices count blocks, so they are scaled by the block size to reach a cell of the
        // block.
        const ExpansionBlock* block =
            expansions->GetBlockForIndex(entry.Index.u * KorExpansions::BlockSizeU, entry.Index.v * KorExpansions::BlockSizeV);
        if (block == nullptr || block->Unlocked()) continue;
        std::vector<GridIndex> candidates;
        const GridIndex origin = block->Origin();
        for (std::int32_t v = origin.v; v < origin.v + block->Size().v; ++v) {
            for (std::int32_t u = origin.u; u < origin.u + block->Size().u; ++u) {
                if (!grid->IsWithinBounds(u, v)) continue;
                const GridElement& cell = (*grid)(u, v);
                // The item drawn here only shows that something fits the surface; the one to place
                // is drawn anew below.
                if (cell.Tile() == nullptr && GetPropertiesForType(cell.Type()) != nullptr) candidates.emplace_back(u, v);
            }
        }
        ListExtensions::Shuffle(candidates);
        // The count limits attempts, not successes: with 3 candidates and 5 wanted, 3 are tried,
        // and one that fails is not replaced. A negative setting counts as 0.
        const std::size_t count = std::min(candidates.size(), static_cast<std::size_t>(std::max(0, entry.SceneryItemCount)));
        for (std::size_t i = 0; i < count && templates != nullptr; ++i) {
            const GridIndex cell = candidates[i];
            if ((*grid)(cell.u, cell.v).Tile() != nullptr) continue;  // a larger item covers it now
            const GridTileProperties* item = GetPropertiesForType((*grid)(cell.u, cell.v).Type());
            const GridTileTemplate* itemTemplate = item != nullptr ? templates->GetAsset(item->BaseKey()) : nullptr;
            // Checked before the loop below, which reads every cell of the item's area and needs
            // them all on the grid.
            if (itemTemplate == nullptr || !grid->IsWithinBounds(cell, item->Size())) continue;
            bool free = true;
            // Scans the whole footprint and stops at the first occupied cell: a 2 by 2 item at (4,
            // 7) needs (4, 7), (5, 7), (4, 8) and (5, 8) free.
            for (std::int32_t dv = 0; dv < item->Size().v && free; ++dv)
                for (std::int32_t du = 0; du < item->Size().u && free; ++du)
                    free = (*grid)(cell.u + du, cell.v + dv).Tile() == nullptr;
            if (!free) continue;
            const bool mirrored = item->CanMirror() && engine::Random::Value() >= 0.5f;
            if (_builder != nullptr) {
                _builder->BuildAt(*itemTemplate, *item, cell, mirrored, true, true);
                continue;
            }
            GridTile& tile = itemTemplate->Instantiate(grid->GetTransform());
            tile.Initialize(StorageDictionary(), grid, _context, item, std::nullopt);
            tile.SetMirrored(mirrored);
            // A tile the grid refuses already exists as a game object, so it is destroyed here
            // rather than left under the grid.
            if (!grid->AddTileAt(tile, cell, true)) engine::Object::Destroy(tile.GetGameObject());
        }
    }
    // Set after all blocks are done and saved at once, so the next load skips placement and does
    // not refill cells that were cleared since.
    _initialSceneryPlaced = true;
    _sceneryTimestamp = AntiCheatDateTime::UtcNow().Ticks();
    Serialize();
}

// Writes the same two keys that Initialize reads.
void KorSceneryManager::Serialize() const {
    _storage.Set(SceneryTimestampKey, _sceneryTimestamp);
    _storage.Set(InitialSceneryPlacedKey, _initialSceneryPlaced);
}

}  // namespace kor
