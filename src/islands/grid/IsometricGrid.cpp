/*
 * Shows the tile records of a CityGrid as tile components standing on the grid's cells, and
 * converts between cells and positions. Tiles come from stored entries (RestoreNext), from a
 * caller (AddTileAt) or from records the model announces, and each of these paths ends in Show,
 * which enters the tile in its cells, in _tiles by anchor and in _gridTiles by identifier.
 * _components links a record to its tile and tells the handlers whether the record is already
 * shown. Initialize must run before tiles can be placed, since the constructor makes a grid of no
 * cells.
 */
#include "islands/grid/IsometricGrid.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "islands/tiles/ITileConfiguration.h"
#include "islands/roads/Road.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/tiles/ReadOnlyWrapper.h"

namespace kor {

namespace {
using RecordHandler = Callback<void(const TileRecord&)>;
using ChangeHandler = Callback<void(const TilesChange&)>;
}  // namespace

IsometricGrid::IsometricGrid()
    : _model(std::make_unique<CityGrid>(StorageDictionary(), GridSize(0, 0), std::vector<SurfaceType>{}, false)) {
    SetReceivesFrameCalls(false);
    FollowModel();
}

IsometricGrid::~IsometricGrid() = default;

// Runs once on each new CityGrid: the handlers are subscribed on the model itself, so a replaced
// model takes its subscriptions with it and the new one would change without the view following.
void IsometricGrid::FollowModel() {
    _model->SetIdentifierSource(&GridTile::NewUniqueIdentifier);
    _model->TileAddedEvent += RecordHandler::Bind(this, &IsometricGrid::OnRecordAdded);
    _model->TileMovedEvent += RecordHandler::Bind(this, &IsometricGrid::OnRecordMoved);
    _model->TileRemovedEvent += RecordHandler::Bind(this, &IsometricGrid::OnRecordRemoved);
    _model->TilesChangedEvent += ChangeHandler::Bind(this, &IsometricGrid::OnTilesChanged);
}

void IsometricGrid::Initialize(StorageDictionary storage, const IslandSetup& islandSetup, const GridTileContext& context,
                               bool readOnly, TileRestore restore) {
    // The read-only flag, size and context are stored before any restoring, because
    // BeginDeserialize and RestoreEntry read them from the members.
    _readOnlyGrid = readOnly;
    _size = islandSetup.Size();
    _context = context;
    _components.clear();
    _elements.clear();
    _tiles.clear();
    _gridTiles.clear();
    _availableElementTypes.clear();
    std::vector<SurfaceType> surfaces;
    // A size of zero or less on either axis leaves the grid without cells. The factors are widened
    // before they are multiplied, so the count is not computed in 32 bits.
    if (_size.u > 0 && _size.v > 0) {
        const std::size_t count = static_cast<std::size_t>(_size.u) * static_cast<std::size_t>(_size.v);
        _elements.reserve(count);
        surfaces.reserve(count);
        // Rows of v with u running fastest: operator() computes its offset from this order, and
        // surfaces is filled in step with _elements.
        for (std::int32_t v = 0; v < _size.v; ++v) {
            for (std::int32_t u = 0; u < _size.u; ++u) {
                const SurfaceType surface = islandSetup(u, v);
                _elements.emplace_back(this, GridIndex(u, v));
                surfaces.push_back(surface);
                _availableElementTypes.insert(surface);
            }
        }
    }
    // This model has the surfaces but no stored tiles; BeginDeserialize reads the surfaces back
    // from it when it builds the model over the real storage.
    _model = std::make_unique<CityGrid>(StorageDictionary(), _size, std::move(surfaces), readOnly);
    FollowModel();
    if (restore == TileRestore::Now) {
        Deserialize(std::move(storage));
    } else {
        // Nothing is restored yet: the caller has to call RestoreNext until it returns false.
        BeginDeserialize(std::move(storage));
    }
}

void IsometricGrid::Deserialize(StorageDictionary storage) {
    BeginDeserialize(std::move(storage));
    while (RestoreNext()) {
    }
}

// Handles one pending entry per call. True means an entry was taken, even if RestoreEntry refused
// it; false means that none were left.
bool IsometricGrid::RestoreNext() {
    if (_nextRestore >= _pendingRestores.size()) return false;
    // Taken out of the list first: a tile that throws is not tried again.
    const StorageMap::Entry entry = std::move(_pendingRestores[_nextRestore++]);
    // The list is reset before the last entry is restored, so an exception from that entry still
    // leaves it empty and the position at zero.
    if (_nextRestore == _pendingRestores.size()) {
        _pendingRestores.clear();
        _nextRestore = 0;
    }
    RestoreEntry(std::string(entry.Key()), entry.Value);
    return true;
}

// Swaps in a model over the given storage and queues its entries, without making a tile. Surfaces
// and unlocked flags are read from the old model first, because they live there and go with it.
void IsometricGrid::BeginDeserialize(StorageDictionary storage) {
    // The same cells over the new dictionary; the tiles come from it.
    std::vector<SurfaceType> surfaces;
    std::vector<bool> unlocked;
    for (const GridElement& element : _elements) {
        surfaces.push_back(_model->Surface(element.Index()));
        unlocked.push_back(_model->Unlocked(element.Index()));
    }
    // Emptied before the model is replaced: the keys of _components are addresses of the old
    // model's records and must not be matched against records of the new one.
    _components.clear();
    _tiles.clear();
    _gridTiles.clear();
    for (GridElement& element : _elements) element.SetTile(nullptr);
    _model = std::make_unique<CityGrid>(std::move(storage), _size, std::move(surfaces), _readOnlyGrid);
    FollowModel();
    // Written to the model directly and not through GridElement::SetUnlocked, so carrying the
    // flags over raises no UnlockedChangedEvent.
    for (std::size_t i = 0; i < _elements.size(); ++i) _model->SetUnlocked(_elements[i].Index(), unlocked[i]);
    // Restoring places tiles; it walks a copy of the entries so nothing it calls can disturb it.
    _pendingRestores.clear();
    _nextRestore = 0;
    for (const StorageMap::Entry& entry : *_model->Storage().InternalDictionary()) _pendingRestores.push_back(entry);
}

// Makes one tile from a stored entry, or returns false and leaves the other entries to be
// restored. The checks run from cheap to costly, and the tile's object is created only once the
// prefab, configuration, footprint and tile dictionary are all settled.
bool IsometricGrid::RestoreEntry(const std::string& key, const StorageValue& value) {
    const CityGrid::StoredEntry stored = CityGrid::ReadEntry(value);
    if (!stored.isDictionary) {
        engine::Log::Warning("Stored grid tile '" + key + "' is not a dictionary and is kept as it is");
        return false;
    }
    const std::string& name = stored.prefabName;
    const GridIndex index = stored.index;

    const BuildingsAssetCollection* collection =
        BuildingsAssetCollection::IsAvailable() ? BuildingsAssetCollection::Instance() : nullptr;
    const GridTileTemplate* tileTemplate = collection != nullptr ? collection->GetAsset(name) : nullptr;
    if (tileTemplate == nullptr) {
        engine::Log::Error("No prefab found for " + name);
        return false;
    }
    if (_readOnlyGrid && !tileTemplate->CanShowOnReadOnlyGrid()) return false;
    const GridTileProperties* properties =
        _context.configuration != nullptr ? _context.configuration->GetGridTileProperties(name) : nullptr;
    if (properties == nullptr) {
        engine::Log::Error("No configuration for the grid tile '" + name + "' at " + key + ": it is not restored");
        return false;
    }
    // Checked before anything is made: a footprint off the grid or over another tile is refused here.
    if (!_model->IsWithinBounds(index, properties->Size())) {
        engine::Log::Warning("Index '" + index.ToString() + "' for '" + name + "' is out of bounds");
        return false;
    }
    if (!_model->IsFootprintFree(index, properties->Size())) {
        engine::Log::Warning("Stored tile '" + name + "' at " + index.ToString() +
                             " overlaps another tile and is not restored");
        return false;
    }
    // The tile's own dictionary is the stored one itself: the tile writes its changes straight into the save.
    StorageDictionary tileStorage;
    // An entry refused by the checks above never gets here, so no dictionary is added to it.
    if (stored.tileMissing) {
        tileStorage = CityGrid::AddTileDictionary(value);
    } else if (stored.tile) {
        tileStorage = *stored.tile;
    } else {
        engine::Log::Warning("Stored tile '" + name + "' at " + key + " has no tile dictionary and is not restored");
        return false;
    }

    // Another player's tiles are shown through wrappers that only look like them; roads as roads.
    const bool wrapped = _readOnlyGrid && !tileTemplate->IsRoad();
    ReadOnlyWrapper* wrapper = wrapped ? &ReadOnlyWrapper::Create(GetTransform(), name) : nullptr;
    GridTile& tile = wrapper != nullptr ? *wrapper : tileTemplate->Instantiate(GetTransform());
    tile.GetGameObject().SetName(name);
    // One unreadable tile must not stop the rest from loading. At this point no cell or table
    // names the tile, so destroying its object is enough to undo it; Place does the registering
    // afterwards.
    try {
        if (wrapper != nullptr) {
            wrapper->Initialize(tileStorage, *tileTemplate, this, _context, properties, index);
        } else {
            tile.Initialize(tileStorage, this, _context, properties, index);
        }
    } catch (const std::exception& error) {
        engine::Log::Error("Stored tile '" + name + "' at " + key + " could not be read (" + error.what() +
                           "): it is not restored");
        engine::Object::Destroy(tile.GetGameObject());
        return false;
    }
    // The entry is already in the storage, so serialize is false, and its key goes along for the
    // model to keep with the record.
    if (!Place(tile, index, false, key)) {
        engine::Object::Destroy(tile.GetGameObject());
        return false;
    }
    return true;
}

void IsometricGrid::OnRecordAdded(const TileRecord& record) {
    // A record that already has a component is skipped, so following the same record twice makes
    // one tile. A record that is not placed has no cells to show on.
    if (_components.contains(&record) || !record.Placed()) return;
    // A record a command placed: its component is made from it as loading makes one.
    const BuildingsAssetCollection* collection =
        BuildingsAssetCollection::IsAvailable() ? BuildingsAssetCollection::Instance() : nullptr;
    const GridTileTemplate* tileTemplate = collection != nullptr ? collection->GetAsset(record.PrefabName()) : nullptr;
    if (tileTemplate == nullptr) {
        engine::Log::Error("No prefab found for " + record.PrefabName());
        return;
    }
    GridTile& tile = tileTemplate->Instantiate(GetTransform());
    tile.GetGameObject().SetName(record.PrefabName());
    try {
        // When this fails, or no prefab is found, the record stays in the model without a
        // component; OnRecordMoved and OnRecordRemoved then find no tile for it and do nothing.
        tile.Initialize(record.Storage(), this, _context, record.Properties(), record.Anchor());
    } catch (const std::exception& error) {
        engine::Log::Error("The placed tile '" + record.PrefabName() + "' could not be made (" + error.what() + ")");
        engine::Object::Destroy(tile.GetGameObject());
        return;
    }
    // Linked before Show raises GridTileAddedEvent, so a listener can already get from the tile to
    // its record. Place is not used here because the model holds the record already.
    tile._record = &record;
    _components[&record] = &tile;
    Show(tile, record.Anchor());
}

// Takes the tile from its old cells to the record's anchor. Show raises GridTileAddedEvent again,
// with no GridTileRemovedEvent before it, so a listener can hear of the same tile twice.
void IsometricGrid::OnRecordMoved(const TileRecord& record) {
    GridTile* tile = TileOf(record);
    if (tile == nullptr || !record.Placed()) return;
    // Off the cells it showed on (a building lifted for a move shows on none), onto the record's.
    if (auto shown = _tiles.find(tile->Index()); shown != _tiles.end() && shown->second == tile) {
        // Must come before Show, which overwrites the tile's index. A 2 by 2 tile going from
        // anchor (5, 5) to (6, 5) would otherwise stay listed in the two cells with u = 4.
        ClearCellsOf(*tile, tile->Index(), tile->Size());
        _tiles.erase(shown);
    }
    tile->SetMirrored(record.Mirrored());
    Show(*tile, record.Anchor());
}

// Cuts the link between record and tile only. The cells, _tiles and _gridTiles still name the tile
// until FollowRemoved or RemoveAtIndex takes it out of them.
void IsometricGrid::OnRecordRemoved(const TileRecord& record) {
    GridTile* tile = TileOf(record);
    if (tile == nullptr) return;
    // The model has let the record go: the component keeps no pointer to it, and its going is
    // neither written nor counted again.
    _components.erase(&record);
    tile->_record = nullptr;
    tile->_removalCounted = true;
    tile->OnRecordRemoved();
}

GridTile* IsometricGrid::FollowAdded(const TileRecord& record) {
    OnRecordAdded(record);
    return TileOf(record);
}

// Takes a tile out of the view's tables after the model has dropped its record, finding it by
// identifier because there is no record left to look up. The tile is returned alive, or null when
// it is unknown, and destroying it is left to the caller.
GridTile* IsometricGrid::FollowRemoved(const RemovedTile& removed) {
    GridTile* tile = GetGridTileByUniqueIdentifier(removed.uniqueIdentifier);
    if (tile == nullptr) return nullptr;
    tile->SetStatus(GridTile::GridTileStatus::Destroyed);
    // Its record is gone from the model already: only the view's tables still name the tile.
    if (auto mapped = _components.find(tile->_record); mapped != _components.end() && mapped->second == tile)
        _components.erase(mapped);
    tile->_record = nullptr;
    ClearCellsOf(*tile, tile->Index(), tile->Size());
    if (auto anchored = _tiles.find(tile->Index()); anchored != _tiles.end() && anchored->second == tile)
        _tiles.erase(anchored);
    _gridTiles.erase(removed.uniqueIdentifier);
    // Raised once the tables no longer name the tile but while its object still exists, so
    // listeners can read it and a lookup by its identifier no longer finds it.
    GridTileRemovedEvent.Invoke(tile);
    return tile;
}

void IsometricGrid::OnTilesChanged(const TilesChange& change) {
    // Steps are followed in their given order: where one tile replaces another on the same cells,
    // the removal has to free the anchor before the new tile is entered there.
    for (const TilesChange::Step& step : change.steps) {
        if (step.added != nullptr) {
            FollowAdded(*step.added);
        } else if (step.removed) {
            if (GridTile* tile = FollowRemoved(*step.removed)) engine::Object::Destroy(tile->GetGameObject());
        }
    }
}

GridTile* IsometricGrid::TileOf(const TileRecord& record) const {
    auto found = _components.find(&record);
    return found != _components.end() ? found->second : nullptr;
}

const TileRecord* IsometricGrid::RecordOf(const GridTile& tile) const {
    // Only a record of this grid's model that maps back to the very tile (a tile may keep the record
    // of a model that has gone).
    return tile._record != nullptr && TileOf(*tile._record) == &tile ? tile._record : nullptr;
}

void IsometricGrid::Serialize() {
    if (_readOnlyGrid) return;
    // Every tile's dictionary first (a building writes what it keeps in memory; a commercial one
    // asks for a save), then the map in one go: no save catches half of it.
    for (const auto& [index, tile] : _tiles) tile->Serialize();
    _model->WriteAll();
}

GridElement& IsometricGrid::operator()(std::int32_t u, std::int32_t v) {
    // Without this check a u past the row's end would quietly name a cell of the next row. With 4
    // cells in a row, (2, 3) is element 2 + 3 * 4 = 14, and (4, 2) would be 12, the cell (0, 3).
    if (!IsWithinBounds(u, v)) throw std::out_of_range("Grid cell " + GridIndex(u, v).ToString() + " is outside the grid");
    return _elements[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * static_cast<std::size_t>(_size.u)];
}

const GridElement& IsometricGrid::operator()(std::int32_t u, std::int32_t v) const {
    return const_cast<IsometricGrid&>(*this)(u, v);
}

bool IsometricGrid::IsWithinBounds(GridIndex index, GridSize size) const {
    // An empty size counts as within bounds for whatever index is given, even one off the grid.
    if (size.u <= 0 || size.v <= 0) return true;
    // 64-bit: an anchor near the integer limits must not wrap around into the grid.
    const std::int64_t firstU = std::int64_t{index.u} - size.u + 1;
    const std::int64_t firstV = std::int64_t{index.v} - size.v + 1;
    return IsWithinBounds(index) && firstU >= 0 && firstV >= 0;
}

bool IsometricGrid::IsFootprintFree(GridIndex index, GridSize size, const GridTile* except) const {
    return _model->IsFootprintFree(index, size, except != nullptr ? RecordOf(*except) : nullptr);
}

bool IsometricGrid::AddTileAt(GridTile& tile, GridIndex index, bool serialize) { return Place(tile, index, serialize, {}); }

// Registers the tile with the model first and shows it only if the model accepts, so a false
// return leaves cells and tables as they were. A tile that already has a record here has that
// record placed again; another tile gets a new one.
bool IsometricGrid::Place(GridTile& tile, GridIndex index, bool serialize, std::string savedKey) {
    const GridSize size = tile.Size();
    if (!IsWithinBounds(index, size)) {
        engine::Log::Warning("Index '" + index.ToString() + "' for '" + tile.Name() + "' is out of bounds");
        return false;
    }
    // The tile's record when it has one here (a building put down again after a move).
    const TileRecord* record = RecordOf(tile);
    auto anchored = _tiles.find(index);
    // The tile's own record is excepted, so it does not block itself. The look into _tiles also
    // refuses an anchor where the view still lists a tile whose record the model has let go, as
    // after OnRecordRemoved.
    if (!_model->IsFootprintFree(index, size, record) || (anchored != _tiles.end() && anchored->second != &tile)) {
        engine::Log::Warning("Index '" + index.ToString() + "' for '" + tile.Name() + "' is taken by another tile");
        return false;
    }
    if (record != nullptr) {
        // Only the local pointer is cleared on refusal: the tile keeps its record and can be tried
        // at another index.
        if (!_model->Place(*record, index, tile.Mirrored(), serialize)) record = nullptr;
    } else {
        record = _model->Add(CityGrid::NewTile{.uniqueIdentifier = tile.UniqueIdentifier(),
                                               .prefabName = tile.Name(),
                                               .properties = tile.Properties(),
                                               .size = size,
                                               .mirrored = tile.Mirrored(),
                                               .storage = tile._storage,
                                               .savedKey = std::move(savedKey)},
                             index, serialize);
    }
    if (record == nullptr) return false;
    tile._record = record;
    _components[record] = &tile;
    Show(tile, index);
    return true;
}

// Enters the tile in the view and never touches the model. The footprint must lie inside the grid,
// as operator() throws otherwise. Cells the tile held before are not cleared here; callers that
// move a tile do that first.
void IsometricGrid::Show(GridTile& tile, GridIndex index) {
    const GridSize size = tile.Size();
    for (std::int32_t v = index.v; v > index.v - size.v; --v)
        for (std::int32_t u = index.u; u > index.u - size.u; --u) (*this)(u, v).SetTile(&tile);
    _tiles[index] = &tile;
    tile._isometricGrid = this;
    tile.GetTransform().SetParent(&GetTransform(), false);
    tile.SetIndex(index);
    tile.SetStatus(GridTile::GridTileStatus::Created);
    // A second tile with the same identifier replaces the first in this table, which is why
    // RemoveAtIndex checks whose entry it is before erasing.
    _gridTiles[tile.UniqueIdentifier()] = &tile;
    // A tile that arrives while tiles are hidden has missed the call from SetTilesHidden and gets
    // the current state here.
    tile.OnTilesHiddenChanged(_tilesHidden);
    // Last, so a listener finds the tile by cell, by anchor and by identifier.
    GridTileAddedEvent.Invoke(&tile);
}

void IsometricGrid::SetTilesHidden(bool hidden) {
    // Kept for tiles shown later, including a lifted one, which is not in _gridTiles and so is not
    // told by this loop.
    _tilesHidden = hidden;
    for (const auto& [identifier, tile] : _gridTiles)
        if (tile != nullptr) tile->OnTilesHiddenChanged(hidden);
}

void IsometricGrid::ClearCellsOf(const GridTile& tile, GridIndex index, GridSize size) {
    for (std::int32_t j = 0; j < size.v; ++j) {
        for (std::int32_t i = 0; i < size.u; ++i) {
            const std::int64_t u = std::int64_t{index.u} - i, v = std::int64_t{index.v} - j;
            // Cells off the grid are skipped, so a size larger than the tile's real footprint does
            // not make operator() throw.
            if (u < 0 || v < 0 || u >= _size.u || v >= _size.v) continue;
            GridElement& cell = (*this)(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v));
            if (cell.Tile() == &tile) cell.SetTile(nullptr);
        }
    }
}

// Takes the tile anchored at the index out of the view without destroying its object. The index
// has to be the anchor: for a 2 by 2 tile at (5, 5), asking for (4, 5) only logs a warning. With
// serialize the record is removed for good; without it the record is lifted and stays linked, so
// Place can put the same one down again.
void IsometricGrid::RemoveAtIndex(GridIndex index, GridSize size, bool serialize) {
    auto found = _tiles.find(index);
    if (found == _tiles.end()) {
        engine::Log::Warning("Tile does not exist at " + index.ToString() + ".");
        return;
    }
    GridTile* tile = found->second;
    // Only the cells this tile holds: a size that differs from the tile's never clears a neighbour.
    ClearCellsOf(*tile, index, size);
    ClearCellsOf(*tile, index, tile->Size());
    if (const TileRecord* record = RecordOf(*tile)) {
            if (serialize) {
            // Unlinked before the model removes the record, so OnRecordRemoved finds no tile for
            // it and leaves the tile's _removalCounted flag alone.
            _components.erase(record);
            tile->_record = nullptr;
            _model->Remove(*record);
        } else {
            _model->Lift(*record);
        }
        }
    if (auto byId = _gridTiles.find(tile->UniqueIdentifier()); byId != _gridTiles.end() && byId->second == tile)
        _gridTiles.erase(byId);
    _tiles.erase(found);
    // Raised for a lift as well as for a final removal, so this event alone does not mean that the
    // tile is gone for good.
    GridTileRemovedEvent.Invoke(tile);
}

void IsometricGrid::DiscardLifted(GridTile& tile) {
    const TileRecord* record = RecordOf(tile);
    // Only a record that is off the grid is dropped. The lift has already cleared the cells and
    // tables, which leaves just the link and the record; a placed tile has to go through
    // RemoveAtIndex.
    if (record == nullptr || record->Placed()) return;
    _components.erase(record);
    tile._record = nullptr;
    _model->Remove(*record);
}

std::vector<const IStatisticsTile*> IsometricGrid::StatisticsTiles() const {
    std::vector<const IStatisticsTile*> tiles;
    for (std::int32_t v = 0; v < _size.v; ++v) {
        for (std::int32_t u = 0; u < _size.u; ++u) {
            const GridTile* tile = (*this)(u, v).Tile();
            // A tile is listed in each cell it covers but counted only at its anchor, so a 2 by 2
            // tile appears once. Walking the cells also fixes the order of the result: by v, then
            // by u.
            if (tile != nullptr && tile->Index() == GridIndex(u, v)) tiles.push_back(tile);
        }
    }
    return tiles;
}

GridTile* IsometricGrid::GetTileAt(GridIndex index) const {
    // Returns null off the grid instead of throwing, which lets GetNeighbourTiles probe past the
    // edges.
    if (!IsWithinBounds(index)) return nullptr;
    return (*this)[index].Tile();
}

GridTile* IsometricGrid::GetGridTileByUniqueIdentifier(const std::string& identifier) const {
    auto found = _gridTiles.find(identifier);
    return found == _gridTiles.end() ? nullptr : found->second;
}

bool IsometricGrid::ElementTypeAvailable(SurfaceType surfaceType) const {
    // The set holds the surfaces found by Initialize; a later GridElement::SetType does not change
    // it. AnyTypeOfLand is answered with true even on an empty grid.
    return surfaceType == SurfaceType::AnyTypeOfLand || _availableElementTypes.contains(surfaceType);
}

// Collects the tiles along the four sides of the footprint, leaving out the diagonal corners. A
// neighbour is listed once for each cell it touches: for a 2 by 1 tile at (5, 5), a 2 by 2 tile at
// (5, 7) fills both (5, 6) and (4, 6) and appears twice.
std::vector<GridTile*> IsometricGrid::GetNeighbourTiles(const GridTile& tile) const {
    std::vector<GridTile*> found;
    const GridIndex index = tile.Index();
    const GridSize size = tile.Size();
    auto add = [&](std::int32_t u, std::int32_t v) {
        if (GridTile* other = GetTileAt(GridIndex(u, v))) found.push_back(other);
    };
    for (std::int32_t v = index.v; v > index.v - size.v; --v) {
        add(index.u + 1, v);
        add(index.u - size.u, v);
    }
    for (std::int32_t u = index.u; u > index.u - size.u; --u) {
        add(u, index.v + 1);
        add(u, index.v - size.v);
    }
    return found;
}

bool IsometricGrid::IsAllowedReadOnly(const GridTile& tile) { return dynamic_cast<const Road*>(&tile) == nullptr; }

engine::Vector2 IsometricGrid::PositionForGridIndex(GridIndex index) {
    return PositionForGridPoint(GridPoint(index));
}

engine::Vector2 IsometricGrid::PositionForGridPoint(GridPoint point) {
    // Each step in u goes half a cell right and half a cell down, each step in v half a cell left
    // and half a cell down. Point (3, 1) lies one cell width right of the grid's origin and two
    // cell heights below it.
    return {(point.U - point.V) * ElementSize.x * 0.5f, (point.U + point.V) * ElementSize.y * -0.5f};
}

GridPoint IsometricGrid::GridPointForPosition(engine::Vector2 position) {
    // Inverts PositionForGridPoint: t is (U + V) / 2 and x over the width is (U - V) / 2, so their
    // sum is U and their difference V. One width right and two heights down gives t = 2, hence U =
    // 3 and V = 1.
    const float t = position.y / -ElementSize.y;
    return {position.x / ElementSize.x + t, t - position.x / ElementSize.x};
}

engine::Vector2 IsometricGrid::OriginOf(GridIndex index) {
    const engine::Vector2 top = PositionForGridIndex(index);
    // The index's own position is the diamond's top corner, so the bottom one lies a full cell
    // height below: two heights down for the top of (3, 1), three for its origin.
    return {top.x, top.y - ElementSize.y};
}

GridIndex IsometricGrid::ConvertIslandCoordinateToGridIndex(engine::Vector3 gridPosition, GridSize gridSize,
                                                            engine::Vector3 islandCoordinate, bool clamp) {
    // Halving x fits a diamond twice as wide as it is high. With cell height H, the centre of cell
    // (3, 1) is 2H right and 2.5H down, so h is H, and the floors of 3.5 and 1.5 give (3, 1).
    const double h = (static_cast<double>(islandCoordinate.x) - gridPosition.x) * 0.5;
    const double dy = static_cast<double>(gridPosition.y) - islandCoordinate.y;
    // Floors far outside the grid (or NaN) are taken as outside: no float-to-int overflow.
    auto floorCell = [](double value) -> std::int64_t {
        const double floored = std::floor(value);
        // Written as a negation because a comparison with NaN is false, so NaN also ends as -1,
        // which clamping turns into 0.
        if (!(floored > -1e9)) return -1;
        if (floored > 1e9) return 1000000000;
        return static_cast<std::int64_t>(floored);
    };
    const std::int64_t a = floorCell((dy + h) / ElementSize.y);
    const std::int64_t c = floorCell((dy - h) / ElementSize.y);
    std::int32_t u;
    // The inner max keeps the upper limit at 0 for an empty grid, since std::clamp needs a lower
    // limit that is not above the upper. Clamping therefore returns cell 0 even when the grid has
    // no cells.
    if (clamp) u = static_cast<std::int32_t>(std::clamp<std::int64_t>(a, 0, std::max(gridSize.u - 1, 0)));
    else u = a >= 0 && a < gridSize.u ? static_cast<std::int32_t>(a) : 0;
    if (clamp) return GridIndex(u, static_cast<std::int32_t>(std::clamp<std::int64_t>(c, 0, std::max(gridSize.v - 1, 0))));
    if (c < 0 || c >= gridSize.v) return GridIndex::Invalid();
    return GridIndex(u, static_cast<std::int32_t>(c));
}

engine::Vector3 IsometricGrid::GetWorldPositionForGridIndex(GridIndex index) const {
    const engine::Vector2 plane = PositionForGridIndex(index);
    const engine::Vector3 origin = GetTransform().Position();
    // Only the grid's position is added, so its rotation and scale play no part; z is taken from
    // the grid.
    return {origin.x + plane.x, origin.y + plane.y, origin.z};
}

engine::Vector3 IsometricGrid::GetWorldPositionForGridPoint(GridPoint point) const {
    const engine::Vector2 plane = PositionForGridPoint(point);
    const engine::Vector3 origin = GetTransform().Position();
    return {origin.x + plane.x, origin.y + plane.y, origin.z};
}

GridPoint IsometricGrid::GetGridPointForWorldPosition(engine::Vector3 worldPosition) const {
    const engine::Vector3 origin = GetTransform().Position();
    // The exact reverse of GetWorldPositionForGridPoint in x and y; z is ignored. The result is
    // neither rounded nor checked against the grid's size.
    return GridPointForPosition({worldPosition.x - origin.x, worldPosition.y - origin.y});
}

GridIndex IsometricGrid::ConvertIslandCoordinateToGridIndex(engine::Vector3 islandCoordinate, bool clamp) const {
    // Supplies this grid's current position and size, so the result follows the grid when it is
    // moved.
    return ConvertIslandCoordinateToGridIndex(GetTransform().Position(), _size, islandCoordinate, clamp);
}

}  // namespace kor
