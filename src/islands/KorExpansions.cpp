#include "islands/KorExpansions.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "economy/statistics/GameStats.h"
#include "foundation/utilities/ListExtensions.h"
#include "foundation/storage/StorageController.h"
#include "islands/ExpansionCostManager.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTile.h"
#include "islands/tiles/Scenery.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

namespace {

// Removes the tiles one after the other, spread over the whole duration; tiles already gone are
// skipped without waiting.
engine::Routine DestroySceneryRoutine(std::vector<engine::Handle<GridTile>> tiles, float interval) {
    for (engine::Handle<GridTile>& handle : tiles) {
        GridTile* tile = handle.Get();
        if (tile == nullptr) continue;
        // Dust where it stood, left behind in the scene while the tile goes.
        if (const IsometricGrid* grid = tile->Grid(); grid != nullptr && ParticlesAssetCollection::IsAvailable()) {
            if (const ParticlesTemplate* dust = ParticlesAssetCollection::Instance()->GetAsset(ParticleType::SceneryDestroy)) {
                if (SpawnedParticles* spawned =
                        ParticlesAssetCollection::Spawn(*dust, nullptr, grid->GetWorldPositionForGridPoint(tile->Middle())))
                    spawned->Play();
            }
        }
        tile->DestroyTile();
        if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::SceneryDestroy);
        co_yield engine::WaitForSeconds(interval);
    }
}

}  // namespace

std::int32_t KorExpansions::GoldCostCounter() {
    return StorageController::GameRoot().Get<std::int32_t>(GoldCostCounterKey, 0);
}

void KorExpansions::SetGoldCostCounter(std::int32_t value) { StorageController::GameRoot().Set(GoldCostCounterKey, value); }

void KorExpansions::Initialize(StorageDictionary storage, const IslandSetup& islandSetup) {
    _gridSize = islandSetup.Size();
    _expansionData = islandSetup.Expansions();
    _isometricGrid = nullptr;
    CreateBlocks(std::move(storage));
}

void KorExpansions::Initialize(StorageDictionary storage, const Multipliers* multipliers,
                               const IslandSetup& islandSetup, GameStats* gameStats, IsometricGrid& isometricGrid,
                               ExpansionCostManager* expansionCostManager) {
    _gridSize = islandSetup.Size();
    _expansionData = islandSetup.Expansions();
    _multipliers = multipliers;
    _gameStats = gameStats;
    _isometricGrid = &isometricGrid;
    _expansionCostManager = expansionCostManager;
    CreateBlocks(std::move(storage));
    for (ExpansionBlock* block : AllBlocks()) block->UpdateBlock(AreNeighboursUnlocked(*block));
}

void KorExpansions::CreateBlocks(StorageDictionary storage) {
    _blocksU = 0;
    _blocksV = 0;
    for (const IslandSetup::Expansion& expansion : _expansionData) {
        if (expansion.Index.u < 0 || expansion.Index.v < 0) continue;
        _blocksU = std::max(_blocksU, expansion.Index.u + 1);
        _blocksV = std::max(_blocksV, expansion.Index.v + 1);
    }
    if (_gridSize.u < BlockSizeU * _blocksU || _gridSize.v < BlockSizeV * _blocksV) {
        engine::Log::Warning("Grid size mismatch: " + std::to_string(_blocksU) + " x 8 > " + std::to_string(_gridSize.u) +
                             " or " + std::to_string(_blocksV) + " x 8 > " + std::to_string(_gridSize.v));
    }
    _blocks.clear();
    _unlockableBlocks.clear();
    _blocks.resize(static_cast<std::size_t>(_blocksU) * static_cast<std::size_t>(_blocksV));
    for (const IslandSetup::Expansion& expansion : _expansionData) {
        const GridIndex index = expansion.Index;
        if (index.u < 0 || index.v < 0) continue;
        auto& slot = _blocks[static_cast<std::size_t>(index.u) + static_cast<std::size_t>(index.v) * _blocksU];
        StorageDictionary blockStorage = storage.GetStorageDict(index.ToString());
        slot = _isometricGrid != nullptr
                   ? std::make_unique<ExpansionBlock>(blockStorage, _multipliers, _isometricGrid, _expansionCostManager,
                                                      expansion, GridSize(BlockSizeU, BlockSizeV))
                   : std::make_unique<ExpansionBlock>(blockStorage, index, GridSize(BlockSizeU, BlockSizeV));
        slot->SetOwner(this);
        slot->CanUnlockChangedEvent +=
            Callback<void(ExpansionBlock&, bool)>::Bind(this, &KorExpansions::OnBlockCanUnlockChanged);
        slot->UnlockedEvent +=
            Callback<void(ExpansionBlock&, const Currencies&)>::Bind(this, &KorExpansions::OnBlockUnlocked);
    }
}

bool KorExpansions::AreNeighboursUnlocked(const ExpansionBlock& block) const {
    const std::int32_t u = block.U(), v = block.V();
    for (const GridIndex n : {GridIndex(u + 1, v), GridIndex(u - 1, v), GridIndex(u, v + 1), GridIndex(u, v - 1)}) {
        const ExpansionBlock* neighbour = GetBlock(n.u, n.v);
        if (neighbour != nullptr && neighbour->Unlocked()) return true;
    }
    return false;
}

void KorExpansions::OnBlockCanUnlockChanged(ExpansionBlock& block, bool canUnlock) {
    if (canUnlock) {
        _unlockableBlocks.insert(&block);
    } else {
        _unlockableBlocks.erase(&block);
    }
    ExpansionCanUnlockChangedEvent.Invoke(block);
}

void KorExpansions::OnBlockUnlocked(ExpansionBlock& block, const Currencies& spent) {
    const std::int32_t counter = GoldCostCounter();
    SetGoldCostCounter(spent.ContainsPositive("Gold") ? std::max(-3, counter + 1) : counter - 1);
    _unlockableBlocks.erase(&block);
    const std::int32_t u = block.U(), v = block.V();
    for (const GridIndex n : {GridIndex(u + 1, v), GridIndex(u - 1, v), GridIndex(u, v + 1), GridIndex(u, v - 1)}) {
        if (ExpansionBlock* neighbour = GetBlock(n.u, n.v)) neighbour->UpdateBlock(AreNeighboursUnlocked(*neighbour));
    }
    RemoveScenery(block);
    if (_gameStats != nullptr && _isometricGrid != nullptr) _gameStats->OnNewBlockUnlocked(*_isometricGrid, block.Origin(), block.Size());
    ExpansionUnlockedEvent.Invoke(block);
}

void KorExpansions::RemoveScenery(const ExpansionBlock& block) {
    if (_isometricGrid == nullptr) return;
    std::vector<engine::Handle<GridTile>> scenery;
    const GridIndex origin = block.Origin();
    for (std::int32_t v = origin.v; v < origin.v + block.Size().v; ++v) {
        for (std::int32_t u = origin.u; u < origin.u + block.Size().u; ++u) {
            if (!_isometricGrid->IsWithinBounds(u, v)) continue;
            auto* tile = dynamic_cast<Scenery*>(_isometricGrid->GetTileAt(GridIndex(u, v)));
            if (tile == nullptr) continue;
            const engine::Handle<GridTile> handle(static_cast<GridTile*>(tile));
            if (std::find(scenery.begin(), scenery.end(), handle) == scenery.end()) scenery.push_back(handle);
        }
    }
    if (scenery.empty()) return;
    ListExtensions::Shuffle(scenery);
    const float interval = DestroyDuration / static_cast<float>(scenery.size());
    StartCoroutine(DestroySceneryRoutine(std::move(scenery), interval));
}

ExpansionBlock* KorExpansions::GetBlock(std::int32_t u, std::int32_t v) const {
    if (u < 0 || v < 0 || u >= _blocksU || v >= _blocksV) return nullptr;
    return _blocks[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * _blocksU].get();
}

ExpansionBlock* KorExpansions::GetBlockForIndex(std::int32_t u, std::int32_t v) const {
    // Integer division would put the cells just before the grid into the first block.
    if (u < 0 || v < 0) return nullptr;
    const GridIndex block = GetExpansionIndex(GridIndex(u, v));
    if (block.u >= _blocksU || block.v >= _blocksV) {
        if ((block.u >= _blocksU && u >= _gridSize.u) || (block.v >= _blocksV && v >= _gridSize.v))
            engine::Log::Warning("Out of bounds");
        return nullptr;
    }
    return GetBlock(block.u, block.v);
}

std::vector<ExpansionBlock*> KorExpansions::AllBlocks() const {
    std::vector<ExpansionBlock*> blocks;
    for (std::int32_t u = 0; u < _blocksU; ++u)
        for (std::int32_t v = 0; v < _blocksV; ++v)
            if (ExpansionBlock* block = GetBlock(u, v)) blocks.push_back(block);
    return blocks;
}

}  // namespace kor
