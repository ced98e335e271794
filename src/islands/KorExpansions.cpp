/*
 * Keeps the tile components on the grid in step with the land model. Unlock and UpdateBlock let
 * the model fill a LandChange, which is counted and then announced; the announcement comes back to
 * Follow, which carries out its steps in order. Build makes the model and one view per block, and
 * has to run before anything else here has an effect. Scenery of bought land waits in
 * _sceneryToClear until the unlock step, then moves to _clearing while a coroutine removes it
 * piece by piece.
 */
#include "islands/KorExpansions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/statistics/GameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "islands/ExpansionCostManager.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/BuySign.h"
#include "islands/tiles/ExpansionChest.h"
#include "islands/tiles/GridTile.h"
#include "islands/tiles/ITileConfiguration.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

namespace {

using ChangeHandler = Callback<void(const LandChange&)>;

// Removes the tiles one after the other, spread over the whole duration; tiles already gone are
// skipped without waiting.
engine::Routine DestroySceneryRoutine(std::vector<engine::Handle<GridTile>> tiles, float interval) {
    // The coroutine owns its vector, since the caller's is gone by the first wait. Each handle is
    // resolved only on its turn because MakeRoomFor can destroy a tile in between.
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
        // Comes after the dust, whose position is read from the tile.
        tile->DestroyTile();
        if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::SceneryDestroy);
        co_yield engine::WaitForSeconds(interval);
    }
}

std::vector<LandBlock::Definition> Definitions(const std::vector<IslandSetup::Expansion>& expansions) {
    std::vector<LandBlock::Definition> definitions;
    for (const IslandSetup::Expansion& expansion : expansions)
        definitions.push_back(LandBlock::Definition{.index = expansion.Index,
                                                    .initiallyUnlocked = expansion.InitiallyUnlocked,
                                                    .automaticUnlock = expansion.AutomaticallyUnlocked,
                                                    .hasChest = expansion.HasExpansionChest});
    return definitions;
}

bool Covers(const GridTile& tile, GridIndex cell) {
    const GridIndex anchor = tile.Index();
    const GridSize size = tile.Size();
    // The anchor is the corner with the highest u and v, and the tile extends towards lower
    // indices. With anchor (5,7) and size 2 x 3 it covers u 4 to 5 and v 5 to 7, so (4,5) is
    // inside and (3,7) is not.
    return cell.u <= anchor.u && cell.v <= anchor.v && cell.u > anchor.u - size.u && cell.v > anchor.v - size.v;
}

}  // namespace

KorExpansions::~KorExpansions() = default;

void KorExpansions::Initialize(StorageDictionary storage, const IslandSetup& islandSetup) {
    _gridSize = islandSetup.Size();
    _expansionData = islandSetup.Expansions();
    // Without a grid Follow returns at once, and since the model's Start is not called here, no
    // first pass runs.
    _isometricGrid = nullptr;
    Build(std::move(storage), nullptr, LandPrices());
}

void KorExpansions::Initialize(StorageDictionary storage, const Multipliers* multipliers,
                               const IslandSetup& islandSetup, GameStats* gameStats, IsometricGrid& isometricGrid,
                               ExpansionCostManager* expansionCostManager) {
    _gridSize = islandSetup.Size();
    _expansionData = islandSetup.Expansions();
    _gameStats = gameStats;
    // Stored before Build, which hands the grid to every block view, and before Announce, which
    // makes Follow use it.
    _isometricGrid = &isometricGrid;
    Build(std::move(storage), &isometricGrid.Model(), ExpansionCostManager::Prices(expansionCostManager, multipliers));
    // The first pass: the initial blocks and the automatic ones beside owned land are unlocked, the
    // signs and chests placed. Nothing follows the statistics' island yet, so only the land counts.
    LandChange change;
    // Start only collects its steps in the change; the components appear when Announce delivers
    // them to Follow.
    _model->Start(change);
    if (_gameStats != nullptr) _model->Count(change, *_gameStats, false);
    _model->Announce(change);
    // The signs restored from the save are bound to their blocks.
    for (ExpansionBlock* block : AllBlocks()) block->BuySign();
}

void KorExpansions::Build(StorageDictionary storage, CityGrid* grid, LandPrices prices) {
    // The order matters on a rebuild: the handler is taken off while the old model still exists,
    // then the views and the waiting scenery go, because both refer to blocks of that model.
    Unfollow();
    _blocks.clear();
    _sceneryToClear.clear();
    std::int32_t blocksU = 0, blocksV = 0;
    for (const IslandSetup::Expansion& expansion : _expansionData) {
        if (expansion.Index.u < 0 || expansion.Index.v < 0) continue;
        // The extent is the highest index plus one, so blocks (0,0) and (2,1) give 3 x 2 and need
        // a grid of at least 24 x 16 cells. A smaller grid is only warned about; building goes on.
        blocksU = std::max(blocksU, expansion.Index.u + 1);
        blocksV = std::max(blocksV, expansion.Index.v + 1);
    }
    if (_gridSize.u < BlockSizeU * blocksU || _gridSize.v < BlockSizeV * blocksV) {
        engine::Log::Warning("Grid size mismatch: " + std::to_string(blocksU) + " x 8 > " + std::to_string(_gridSize.u) +
                             " or " + std::to_string(blocksV) + " x 8 > " + std::to_string(_gridSize.v));
    }
    // Signs and chests are placed only when the configuration has them and their templates exist.
    const GridTileContext context = _tileContext;
    // The lookup is handed to the model and used after Build returns, so it holds its own copy of
    // the context; a later SetTileContext does not reach it. The templates are looked up afresh on
    // each call.
    CityGrid::PropertiesLookup tiles = [context](std::string_view kind) -> const GridTileProperties* {
        const BuildingsAssetCollection* templates =
            BuildingsAssetCollection::IsAvailable() ? BuildingsAssetCollection::Instance() : nullptr;
        if (context.configuration == nullptr || templates == nullptr || templates->GetAsset(std::string(kind)) == nullptr)
            return nullptr;
        return context.configuration->GetGridTileProperties(kind);
    };
    _model = std::make_unique<CityLand>(std::move(storage), Definitions(_expansionData), grid, prices, std::move(tiles));
    // Subscribed before Start can run, so the first pass reaches Follow as well.
    _model->LandChangedEvent += ChangeHandler::Bind(this, &KorExpansions::Follow);
    // Sized for the full rectangle; places without a defined block keep a null pointer. With three
    // blocks along U, block (2,1) sits at 2 + 1 * 3 = 5.
    _blocks.resize(static_cast<std::size_t>(_model->BlocksU()) * static_cast<std::size_t>(_model->BlocksV()));
    for (LandBlock* block : _model->AllBlocks())
        _blocks[static_cast<std::size_t>(block->U()) + static_cast<std::size_t>(block->V()) * _model->BlocksU()] =
            std::make_unique<ExpansionBlock>(*block, prices, *this, _isometricGrid);
}

void KorExpansions::Unfollow() {
    if (_model != nullptr) _model->LandChangedEvent -= ChangeHandler::Bind(this, &KorExpansions::Follow);
}

// The model lives on until the component is destructed; a change announced in between no longer
// reaches Follow.
void KorExpansions::OnDestroy() { Unfollow(); }

bool KorExpansions::AreNeighboursUnlocked(const ExpansionBlock& block) const {
    return _model != nullptr && _model->AreNeighboursUnlocked(block.Model());
}

bool KorExpansions::Unlock(ExpansionBlock& block, const Currencies& spent) {
    if (_model == nullptr) return false;
    LandChange change;
    // On a refusal the change is dropped, so nothing is counted or announced.
    if (!_model->Unlock(block.Model(), spent, change)) return false;
    Complete(change);
    return true;
}

void KorExpansions::UpdateBlock(ExpansionBlock& block, bool areNeighboursUnlocked) {
    if (_model == nullptr) return;
    LandChange change;
    _model->UpdateBlock(block.Model(), areNeighboursUnlocked, change);
    // Runs even when the update changed nothing; a change without steps passes through Follow with
    // no effect.
    Complete(change);
}

void KorExpansions::Complete(const LandChange& change) {
    // Counted before it is announced, so listeners that read the statistics find the change
    // included. Callers have already checked that there is a model.
    if (_gameStats != nullptr) _model->Count(change, *_gameStats, true);
    _model->Announce(change);
}

void KorExpansions::Follow(const LandChange& change) {
    IsometricGrid* grid = _isometricGrid;
    if (grid == nullptr) return;
    for (const LandChange::Step& step : change.steps) {
        // Null when the step names no block or the block has no view. The tile work below still
        // happens then; only the binding and the block events are skipped.
        ExpansionBlock* block = step.block != nullptr ? ViewOf(*step.block) : nullptr;
        switch (step.kind) {
            case LandChange::Kind::SignPlaced:
            case LandChange::Kind::ChestPlaced: {
                // Scenery being cleared is off the grid but its component may still stand on this
                // cell, so it goes before the new tile appears.
                MakeRoomFor(step.placed->Anchor());
                GridTile* tile = grid->FollowAdded(*step.placed);
                if (block == nullptr) break;
                if (auto* sign = dynamic_cast<BuySign*>(tile)) sign->Initialize(*block);
                if (auto* chest = dynamic_cast<ExpansionChest*>(tile)) chest->Initialize(*block, true);
                break;
            }
            case LandChange::Kind::TileRemoved:
                if (GridTile* tile = grid->FollowRemoved(*step.removed)) engine::Object::Destroy(tile->GetGameObject());
                break;
            case LandChange::Kind::SceneryCleared:
                // Taken off the grid now but left standing in the scene, filed under its block
                // until that block's Unlocked step. These steps must therefore come before
                // Unlocked in the change.
                if (GridTile* tile = grid->FollowRemoved(*step.removed))
                    _sceneryToClear[step.block].emplace_back(tile);
                break;
            case LandChange::Kind::ChestOpened:
                // The grid lets go of the tile at once, while a chest's component stays to play
                // its opening; any other component is destroyed directly.
                if (GridTile* tile = grid->FollowRemoved(*step.removed)) {
                    if (auto* chest = dynamic_cast<ExpansionChest*>(tile)) {
                        chest->PlayOpening();
                    } else {
                        engine::Object::Destroy(tile->GetGameObject());
                    }
                }
                break;
            case LandChange::Kind::CellsUnlocked:
                for (const GridIndex cell : step.block->Cells(grid->Model(), false)) (*grid)[cell].FireUnlockedChangedEvent();
                break;
            case LandChange::Kind::CanUnlockChanged:
                if (block == nullptr) break;
                // The block's own listeners hear of it first, then those that follow all blocks.
                block->CanUnlockChangedEvent.Invoke(*block, step.canUnlock);
                ExpansionCanUnlockChangedEvent.Invoke(*block);
                break;
            case LandChange::Kind::Unlocked:
                // Done before the view is tested, so the scenery is cleared even for a block
                // without one. The list is moved out before its entry is erased.
                if (auto waiting = _sceneryToClear.find(step.block); waiting != _sceneryToClear.end()) {
                    ClearScenery(std::move(waiting->second));
                    _sceneryToClear.erase(waiting);
                }
                if (block == nullptr) break;
                // Only the block's own event carries the currencies spent.
                block->UnlockedEvent.Invoke(*block, step.spent);
                ExpansionUnlockedEvent.Invoke(*block);
                break;
        }
    }
}

void KorExpansions::ClearScenery(std::vector<engine::Handle<GridTile>> scenery) {
    // Drops handles of tiles that earlier clearings finished with, so the list does not grow with
    // each purchase.
    std::erase_if(_clearing, [](const engine::Handle<GridTile>& handle) { return !handle.IsAlive(); });
    // Also keeps the division below from meeting a zero count.
    if (scenery.empty()) return;
    // Copied here before the vector is moved into the coroutine, so MakeRoomFor can still find
    // these tiles.
    _clearing.insert(_clearing.end(), scenery.begin(), scenery.end());
    // In the order the land chose; spread over the whole duration.
    const float interval = DestroyDuration / static_cast<float>(scenery.size());
    StartCoroutine(DestroySceneryRoutine(std::move(scenery), interval));
}

void KorExpansions::MakeRoomFor(GridIndex cell) {
    // True means the tile was destroyed and its handle can be erased. Handles already empty return
    // false and stay, to be dropped by ClearScenery or skipped by the coroutine. Such a tile goes
    // without dust or sound.
    auto clearNow = [cell](engine::Handle<GridTile>& handle) {
        GridTile* tile = handle.Get();
        if (tile == nullptr || !Covers(*tile, cell)) return false;
        engine::Object::Destroy(tile->GetGameObject());
        return true;
    };
    // A tile in the way may be in either list: already being cleared, or still waiting for its
    // block to unlock.
    std::erase_if(_clearing, clearNow);
    for (auto& [block, waiting] : _sceneryToClear) std::erase_if(waiting, clearNow);
}

ExpansionBlock* KorExpansions::GetBlock(std::int32_t u, std::int32_t v) const {
    // The range check also guards the flat index: with three blocks along U, (3,0) would otherwise
    // land on the entry of (0,1). The result can still be null inside the range.
    if (_model == nullptr || u < 0 || v < 0 || u >= _model->BlocksU() || v >= _model->BlocksV()) return nullptr;
    return _blocks[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * _model->BlocksU()].get();
}

ExpansionBlock* KorExpansions::GetBlockForIndex(std::int32_t u, std::int32_t v) const {
    // Integer division would put the cells just before the grid into the first block.
    if (u < 0 || v < 0) return nullptr;
    const GridIndex block = GetExpansionIndex(GridIndex(u, v));
    // Cells inside the grid but past the last block are normal and give none silently. With a grid
    // 30 cells wide and three blocks, u = 26 falls in block 3 and gives no warning, while u = 30
    // does.
    if (block.u >= BlocksU() || block.v >= BlocksV()) {
        if ((block.u >= BlocksU() && u >= _gridSize.u) || (block.v >= BlocksV() && v >= _gridSize.v))
            engine::Log::Warning("Out of bounds");
        return nullptr;
    }
    return GetBlock(block.u, block.v);
}

// Empty before a model exists, as both block counts are then zero. The pointers stay owned by
// _blocks and become invalid at the next Build.
std::vector<ExpansionBlock*> KorExpansions::AllBlocks() const {
    std::vector<ExpansionBlock*> blocks;
    for (std::int32_t u = 0; u < BlocksU(); ++u)
        for (std::int32_t v = 0; v < BlocksV(); ++v)
            if (ExpansionBlock* block = GetBlock(u, v)) blocks.push_back(block);
    return blocks;
}

}  // namespace kor
