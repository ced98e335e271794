// One loaded island's grid as the player sees it: a cell per position of the layout and the tile
// components placed on them, each kept by its anchor cell (the footprint's largest u and v) and by
// its unique identifier, and conversions between cells and positions in the grid's plane (+u right
// and down, +v left and down, y up).
//
// It is the view of the island's city model (CityGrid, which it owns for as long as the island is
// open): the model holds the cells' surfaces and locks, one record per placed tile and the island's
// save; the grid maps each record to its tile component (GridTile). Every placement and removal of a
// component goes through AddTileAt and RemoveAtIndex, which change the model (one save entry per
// change) and keep the cells and the tables consistent, then announce the change. A record the model
// gains otherwise (a command placed it) gets its component made here as loading makes one; a record
// a command moved has its component put on its new cells, and one a command took off has its
// component taken down (GridTile::OnRecordRemoved).
//
// A visited island of another player is shown on a read-only grid that never saves. Its stored tiles
// come from another machine: loading refuses, tile by tile, whatever does not fit (a missing
// template or configuration, an anchor outside the grid, a footprint over another tile, values of
// the wrong kind) and never lets it reach the cell table. Stored tiles that were refused stay in the
// save unchanged, so a later version that knows them finds them again.
//
// It answers the statistics for its cells and tiles (IStatisticsGrid).
//
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "city/grid/CityGrid.h"
#include "economy/statistics/IStatisticsGrid.h"
#include "engine/core/Component.h"
#include "engine/platform/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageMap.h"
#include "islands/grid/GridElement.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridPoint.h"
#include "foundation/config/tiles/GridSize.h"
#include "islands/setup/IslandSetup.h"
#include "islands/tiles/GridTile.h"
#include "islands/tiles/GridTileContext.h"
#include "islands/tiles/GridTileTemplate.h"

namespace kor {

class IsometricGrid : public engine::Component, public IStatisticsGrid {
public:
    using GridTileEventHandler = Callback<void(GridTile* tile)>;

    static constexpr engine::Vector2 ElementSize{100, 50};
    static constexpr std::string_view PrefabNameKey = CityGrid::PrefabNameKey;
    static constexpr std::string_view GridTileKey = CityGrid::GridTileKey;
    static constexpr std::string_view GridTileIndexKey = CityGrid::IndexKey;
    static constexpr std::string_view MirroredKey = CityGrid::MirroredKey;

    IsometricGrid();
    ~IsometricGrid() override;

    // When the stored tiles are made: all at once, or one by one as the caller asks (RestoreNext),
    // so that opening a large island can spread them over frames.
    enum class TileRestore { Now, Later };

    // Builds a cell per position with the layout's surface, keeps the collaborators for the tiles it
    // creates, then restores the stored tiles (Deserialize; with Later only their list is taken).
    void Initialize(StorageDictionary storage, const IslandSetup& islandSetup, const GridTileContext& context,
                    bool readOnly, TileRestore restore = TileRestore::Now);
    // The layout alone: the cells, no stored tiles, no collaborators.
    void Initialize(const IslandSetup& islandSetup) { Initialize(StorageDictionary(), islandSetup, {}, false); }

    // A new model over the dictionary (the same cells) and every stored tile restored from
    // BuildingsAssetCollection's templates.
    void Deserialize(StorageDictionary storage);
    // The same, but only the list of stored entries is taken; RestoreNext makes their tiles.
    void BeginDeserialize(StorageDictionary storage);
    // Restores the next stored entry of the list (placed, or refused as loading refuses it); false
    // when none was left. The entries are a copy taken at the start, so what a restored tile writes
    // into the save cannot disturb the order.
    bool RestoreNext();
    // Stored entries not restored yet.
    std::size_t PendingRestores() const { return _pendingRestores.size() - _nextRestore; }
    // Rewrites the storage from the placed tiles (the refused stored entries stay unchanged): every
    // tile brings its own dictionary up to date first, then the model rewrites the map in one go, so a
    // save a tile asks for meanwhile finds the whole map. Nothing on a read-only grid.
    void Serialize();

    GridSize Size() const { return _size; }
    bool ReadOnlyGrid() const { return _readOnlyGrid; }
    const StorageDictionary& Storage() const { return _model->Storage(); }
    // The island's city model (owned; it lives as long as this grid).
    CityGrid& Model() { return *_model; }
    const CityGrid& Model() const { return *_model; }
    // The component of a record, and the record of a component (placed or lifted), or none.
    GridTile* TileOf(const TileRecord& record) const;
    const TileRecord* RecordOf(const GridTile& tile) const;

    // The cell; an index outside the grid is an error of the caller (std::out_of_range).
    GridElement& operator()(std::int32_t u, std::int32_t v);
    const GridElement& operator()(std::int32_t u, std::int32_t v) const;
    GridElement& operator[](GridIndex index) { return (*this)(index.u, index.v); }
    const GridElement& operator[](GridIndex index) const { return (*this)(index.u, index.v); }

    bool IsWithinBounds(std::int32_t u, std::int32_t v) const { return u >= 0 && v >= 0 && u < _size.u && v < _size.v; }
    bool IsWithinBounds(GridIndex index) const { return IsWithinBounds(index.u, index.v); }
    // Every cell of the footprint anchored at index lies in the grid; an empty footprint passes.
    bool IsWithinBounds(GridIndex index, GridSize size) const;
    // Every cell of the footprint is in the grid and empty or held by `except`.
    bool IsFootprintFree(GridIndex index, GridSize size, const GridTile* except = nullptr) const;

    // Places a tile: its record (a new one, or the one it had before a move) is placed in the model,
    // with its save entry written when `serialize`; every footprint cell holds it, the anchor keys it,
    // its object moves under the grid to the anchor, its status becomes Created; then
    // GridTileAddedEvent. Refused with a warning, changing nothing, when the footprint leaves the grid
    // ("Index '{1}' for '{0}' is out of bounds") or covers a cell of another tile. True when placed.
    bool AddTileAt(GridTile& tile, GridIndex index, bool serialize = false);
    // Takes the tile anchored at index off the grid: clears the cells it holds (never another
    // tile's); with `serialize` its record goes and its entry leaves the save, without it the record
    // is lifted (a move) and its entry stays until it is placed again or the map is rewritten; the
    // tile is forgotten, then GridTileRemovedEvent. Without a tile at the anchor: the warning "Tile
    // does not exist at {0}.". The tile's object is left to its owner.
    void RemoveAtIndex(GridIndex index, GridSize size, bool serialize = false);
    // A lifted tile (taken off for a move) that will not come back: its record and its save entry go.
    void DiscardLifted(GridTile& tile);

    // One step of a command's change of the model, for a view that follows a change step by step
    // (the land's): the component of a placed record is made and shown as loading makes one (none
    // when it cannot be made); the component of a removed tile is marked destroyed and taken off the
    // cells and the tables, GridTileRemovedEvent is raised, and it is returned with its object left
    // to the caller, who destroys it or lets it play out first (none when the grid had no such tile).
    // The grid follows the model's TilesChangedEvent this way itself, destroying removed tiles at once.
    GridTile* FollowAdded(const TileRecord& record);
    GridTile* FollowRemoved(const RemovedTile& removed);

    // The tile occupying the cell (any cell of a footprint), or none when empty or outside the grid.
    GridTile* GetTileAt(GridIndex index) const;
    GridTile* GetGridTileByUniqueIdentifier(const std::string& identifier) const;
    // The placed tiles by anchor.
    const std::unordered_map<GridIndex, GridTile*>& Tiles() const { return _tiles; }
    // The build mode's hide-tiles view (its switch lives with the build mode, which passes it on):
    // every tile on the grid follows it, and every tile placed later adopts it.
    void SetTilesHidden(bool hidden);
    bool TilesHidden() const { return _tilesHidden; }
    bool ElementTypeAvailable(SurfaceType surfaceType) const;
    const std::unordered_set<SurfaceType>& AvailableElementTypes() const { return _availableElementTypes; }
    // Tiles in the cells touching the footprint along an edge, once per touching cell.
    std::vector<GridTile*> GetNeighbourTiles(const GridTile& tile) const;
    // A uniformly chosen tile among every occupied cell's (larger tiles proportionally likelier)
    // that the predicate accepts; none when there is none.
    template <class Pred>
    GridTile* FindRandomGridTile(Pred&& predicate) const;
    // Road tiles are shown as roads on a visited island; every other kind through the wrapper.
    static bool IsAllowedReadOnly(const GridTile& tile);

    // The tiles of kind T other than `tile` on any cell of its footprint grown by `range` cells on
    // every side (corners included), clipped to the grid; each once.
    template <class T>
    std::unordered_set<T*> FindInRange(const GridTile& tile, std::int32_t range) const {
        std::unordered_set<T*> found;
        const GridIndex index = tile.Index();
        const GridSize size = tile.Size();
        const std::int32_t firstU = std::max(0, index.u - size.u + 1 - range), lastU = std::min(_size.u - 1, index.u + range);
        const std::int32_t firstV = std::max(0, index.v - size.v + 1 - range), lastV = std::min(_size.v - 1, index.v + range);
        for (std::int32_t u = firstU; u <= lastU; ++u)
            for (std::int32_t v = firstV; v <= lastV; ++v)
                if (T* typed = dynamic_cast<T*>((*this)(u, v).Tile()); typed != nullptr && typed != &tile) found.insert(typed);
        return found;
    }

    std::optional<SurfaceType> StatisticsCellSurface(std::int32_t u, std::int32_t v) const override {
        if (!IsWithinBounds(u, v)) return std::nullopt;
        return (*this)(u, v).Type();
    }
    std::vector<const IStatisticsTile*> StatisticsTiles() const override;

    // Every placed tile of kind T.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& [index, tile] : _tiles)
            if (T* typed = dynamic_cast<T*>(tile)) found.push_back(typed);
        return found;
    }

    // ---- Positions in the grid's plane (y up); "world" adds the grid object's world position.
    // The top corner of the cell's diamond: (50 (u - v), -25 (u + v)).
    static engine::Vector2 PositionForGridIndex(GridIndex index);
    static engine::Vector2 PositionForGridPoint(GridPoint point);
    static GridPoint GridPointForPosition(engine::Vector2 position);
    // The bottom corner of the cell's diamond: the position of the grid point (u + 1, v + 1).
    static engine::Vector2 OriginOf(GridIndex index);
    // The cell under a position. Clamped: each axis clamped into the grid. Unclamped: a u outside the
    // grid gives column 0, a v outside it the invalid index.
    static GridIndex ConvertIslandCoordinateToGridIndex(engine::Vector3 gridPosition, GridSize gridSize,
                                                        engine::Vector3 islandCoordinate, bool clamp);

    engine::Vector2 GetPositionForGridIndex(GridIndex index) const { return PositionForGridIndex(index); }
    engine::Vector2 GetPositionForGridPoint(GridPoint point) const { return PositionForGridPoint(point); }
    engine::Vector3 GetWorldPositionForGridIndex(GridIndex index) const;
    engine::Vector3 GetWorldPositionForGridPoint(GridPoint point) const;
    GridPoint GetGridPointForPosition(engine::Vector2 position) const { return GridPointForPosition(position); }
    GridPoint GetGridPointForWorldPosition(engine::Vector3 worldPosition) const;
    GridIndex ConvertIslandCoordinateToGridIndex(engine::Vector3 islandCoordinate, bool clamp) const;

    Event<void(GridTile* tile)> GridTileAddedEvent;
    // Raised after the cells are cleared and the tile is forgotten.
    Event<void(GridTile* tile)> GridTileRemovedEvent;

private:
    // Restores one stored entry; false (after a message) when it is refused.
    bool RestoreEntry(const std::string& key, const StorageValue& value);
    // AddTileAt; a restored tile's record takes the entry it was read from.
    bool Place(GridTile& tile, GridIndex index, bool serialize, std::string savedKey);
    // The component placed on the cells and in the tables, then announced.
    void Show(GridTile& tile, GridIndex index);
    void ClearCellsOf(const GridTile& tile, GridIndex index, GridSize size);
    // A record a command placed: its component made from it.
    void OnRecordAdded(const TileRecord& record);
    // A record a command moved: its component on the new cells (a building the build mode is
    // dropping there stays hidden until its drop ends).
    void OnRecordMoved(const TileRecord& record);
    // A record a command took off: its component goes (the record is still readable here).
    void OnRecordRemoved(const TileRecord& record);
    void OnTilesChanged(const TilesChange& change);
    void FollowModel();

    GridTileContext _context;
    std::unique_ptr<CityGrid> _model;
    // Stored entries to restore, from _nextRestore on.
    std::vector<StorageMap::Entry> _pendingRestores;
    std::size_t _nextRestore = 0;
    std::vector<GridElement> _elements;  // u + v * Size.u
    std::unordered_map<GridIndex, GridTile*> _tiles;
    std::unordered_map<std::string, GridTile*> _gridTiles;
    // The component of each record that has one (placed or lifted).
    std::unordered_map<const TileRecord*, GridTile*> _components;
    std::unordered_set<SurfaceType> _availableElementTypes;
    GridSize _size;
    bool _readOnlyGrid = false;
    bool _tilesHidden = false;
};

template <class Pred>
GridTile* IsometricGrid::FindRandomGridTile(Pred&& predicate) const {
    std::vector<GridTile*> found;
    for (std::int32_t u = 0; u < _size.u; ++u)
        for (std::int32_t v = 0; v < _size.v; ++v)
            if (GridTile* tile = (*this)(u, v).Tile(); tile != nullptr && predicate(*tile)) found.push_back(tile);
    if (found.empty()) return nullptr;
    return found[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(found.size())))];
}

}  // namespace kor
