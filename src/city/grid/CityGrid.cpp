/*
 * Keeps tile records, the cells they cover and their saved entries in step. _records owns each
 * record, while the cells, _byIdentifier, _placed and _keyOwners only point to it, so a record has
 * to leave those before it is destroyed or handed out. Add and Place test the footprint, then go
 * through Occupy and, if asked, WriteEntry; Lift, Remove and Detach go through Vacate. WriteEntry,
 * ClaimKey and DropEntry together decide which record a saved key belongs to. Load feeds stored
 * entries into Add without writing them back.
 */
#include "city/grid/CityGrid.h"

#include "foundation/values/UniqueIdentifier.h"

#include <stdexcept>
#include <utility>

namespace kor {

namespace {

// The text under the key, or nothing for another kind.
std::optional<std::string> TextAt(const StorageMap& map, std::string_view key) {
    const StorageValue* value = map.Find(key);
    return value != nullptr ? value->TryCopy<std::string>() : std::nullopt;
}

// A stored anchor: "U" and "V" as 32-bit integers, -1 for anything else.
GridIndex IndexAt(const StorageMap& map, std::string_view key) {
    const StorageValue* value = map.Find(key);
    const StorageMapPtr* index = value != nullptr ? value->TryGet<StorageMapPtr>() : nullptr;
    if (index == nullptr || *index == nullptr) return GridIndex::Invalid();
    const StorageValue* u = (*index)->Find(GridIndex::UKey);
    const StorageValue* v = (*index)->Find(GridIndex::VKey);
    // A partly readable anchor such as U = 4 without V becomes (4, -1). That lies outside the
    // grid, so Load leaves the entry of a tile with a real footprint unrestored.
    return GridIndex(u != nullptr ? u->TryCopy<std::int32_t>().value_or(-1) : -1,
                     v != nullptr ? v->TryCopy<std::int32_t>().value_or(-1) : -1);
}


}  // namespace

CityGrid::CityGrid(StorageDictionary storage, GridSize size, std::vector<SurfaceType> surfaces, bool readOnly)
    : _storage(std::move(storage)), _size(size), _readOnly(readOnly) {
    // The sizes are tested before the casts, since a negative number cast to an unsigned type
    // would ask for an enormous grid. Any size that is not positive gives no cells.
    const std::size_t count =
        size.u > 0 && size.v > 0 ? static_cast<std::size_t>(size.u) * static_cast<std::size_t>(size.v) : 0;
    _cells.resize(count);
    // The list may differ in length from the grid: cells beyond its end keep the surface None, and
    // extra surfaces are ignored.
    for (std::size_t i = 0; i < count && i < surfaces.size(); ++i) _cells[i].surface = surfaces[i];
}

std::string CityGrid::NewIdentifier() const { return _identifierSource ? _identifierSource() : NewUniqueIdentifier(); }

// The anchor is the footprint's highest corner, so the upper limits need testing on the anchor
// alone and the lower ones on the opposite corner. A 3 x 2 tile at (2,5) starts at (0,4) and fits;
// at (1,5) it would start at u = -1 and is refused.
bool CityGrid::IsWithinBounds(GridIndex index, GridSize size) const {
    if (size.u <= 0 || size.v <= 0) return true;
    // 64-bit: an anchor near the integer limits must not wrap around into the grid.
    const std::int64_t firstU = std::int64_t{index.u} - size.u + 1;
    const std::int64_t firstV = std::int64_t{index.v} - size.v + 1;
    return IsWithinBounds(index) && firstU >= 0 && firstV >= 0;
}

// Cells lie row by row along u: in a grid 10 wide, (3,2) is element 3 + 2 * 10 = 23.
const CityGrid::Cell& CityGrid::CellAt(GridIndex index) const {
    if (!IsWithinBounds(index)) throw std::out_of_range("Grid cell " + index.ToString() + " is outside the grid");
    return _cells[static_cast<std::size_t>(index.u) + static_cast<std::size_t>(index.v) * static_cast<std::size_t>(_size.u)];
}

// The match runs one way: AnyTypeOfLand as the requirement accepts any land cell, but a tile that
// requires one particular surface gets no such latitude.
bool CityGrid::IsElementTypeCompatible(SurfaceType type, SurfaceType required) {
    const bool land = type != SurfaceType::None && type != SurfaceType::Water;
    return type == required || (required == SurfaceType::AnyTypeOfLand && land);
}

CommandReason CityGrid::Fit(const GridTileProperties* properties, GridSize size, GridIndex anchor, bool mirrored,
                            FitOptions options, const TileRecord* self) const {
    // Has to come first, because the loops below index _cells directly, without the range check of
    // CellAt.
    if (!IsWithinBounds(anchor, size)) return CommandReason::OutOfBounds;
    if (mirrored && (properties == nullptr || !properties->CanMirror())) return CommandReason::NotMirrorable;
    const bool placingScenery = TileRecord::KindOf(properties) == TileRecord::Kind::Scenery;
    const SurfaceType required = properties != nullptr ? properties->SurfaceType() : SurfaceType::None;
    for (std::int32_t v = anchor.v; v > anchor.v - size.v; --v) {
        for (std::int32_t u = anchor.u; u > anchor.u - size.u; --u) {
            const Cell& cell = _cells[static_cast<std::size_t>(u) + static_cast<std::size_t>(v) * static_cast<std::size_t>(_size.u)];
            // A record tested against its own cells falls through to the lock and surface tests,
            // and so does an occupied cell under ignoreOccupied.
            if (cell.tile != nullptr && cell.tile != self && !options.ignoreOccupied) {
                if (!options.forced) return CommandReason::Occupied;
                // A scenery tile never displaces anything; a player's building is never removed by a
                // placement of the game (its housing, jobs and happiness would be lost with it).
                if (placingScenery || cell.tile->GetKind() == TileRecord::Kind::Building) return CommandReason::Occupied;
                // The occupant is one that a forced placement may displace. It is not removed
                // here; the test only lets the cell pass.
                continue;
            }
            // A forced placement also passes over locked land and unsuitable surfaces, on free
            // cells as on occupied ones.
            if (options.forced) continue;
            if (!options.ignoreLocked && !cell.unlocked) return CommandReason::LockedCell;
            if (!IsElementTypeCompatible(cell.surface, required)) return CommandReason::WrongSurface;
        }
    }
    return CommandReason::Allowed;
}

bool CityGrid::IsFootprintFree(GridIndex index, GridSize size, const TileRecord* except) const {
    // CellAt throws outside the grid, so the bounds are settled before any cell is read.
    if (!IsWithinBounds(index, size)) return false;
    for (std::int32_t j = 0; j < size.v; ++j)
        for (std::int32_t i = 0; i < size.u; ++i)
            if (const TileRecord* held = CellAt(GridIndex(index.u - i, index.v - j)).tile; held != nullptr && held != except)
                return false;
    return true;
}

// Walks the two sides along v, then the two along u. A 2 x 2 building at (5,5) covers 4 to 5 both
// ways, so the columns u = 6 and u = 3 and the rows v = 6 and v = 3 are looked at, and a corner
// such as (6,6) is not.
bool CityGrid::HasRoadBeside(GridIndex anchor, GridSize size) const {
    auto road = [this](std::int32_t u, std::int32_t v) {
        // RecordAt answers none outside the grid, so a building at the edge needs no special case.
        const TileRecord* tile = RecordAt(GridIndex(u, v));
        return tile != nullptr && tile->GetKind() == TileRecord::Kind::Road;
    };
    for (std::int32_t v = anchor.v; v > anchor.v - size.v; --v)
        if (road(anchor.u + 1, v) || road(anchor.u - size.u, v)) return true;
    for (std::int32_t u = anchor.u; u > anchor.u - size.u; --u)
        if (road(u, anchor.v + 1) || road(u, anchor.v - size.v)) return true;
    return false;
}

const TileRecord* CityGrid::RecordAt(GridIndex cell) const {
    if (!IsWithinBounds(cell)) return nullptr;
    return CellAt(cell).tile;
}

const TileRecord* CityGrid::Find(std::string_view uniqueIdentifier) const {
    auto found = _byIdentifier.find(std::string(uniqueIdentifier));
    return found != _byIdentifier.end() ? found->second : nullptr;
}

// Tests nothing: the caller has checked that the footprint is free, and a record that stood
// elsewhere has been vacated. Otherwise its old cells and its old anchor in _placed would still
// point to it.
void CityGrid::Occupy(TileRecord& record, GridIndex anchor) {
    record._anchor = anchor;
    for (std::int32_t v = anchor.v; v > anchor.v - record._size.v; --v)
        for (std::int32_t u = anchor.u; u > anchor.u - record._size.u; --u) MutableCell(GridIndex(u, v)).tile = &record;
    _placed[anchor] = &record;
}

// Clears only cells and anchor entries that still point to this record. For a record already
// lifted it does nothing, so Remove and Detach can call it in either state.
void CityGrid::Vacate(TileRecord& record) {
    if (!record.Placed()) return;
    const GridIndex anchor = record._anchor;
    for (std::int32_t v = anchor.v; v > anchor.v - record._size.v; --v) {
        for (std::int32_t u = anchor.u; u > anchor.u - record._size.u; --u) {
            if (!IsWithinBounds(u, v)) continue;
            Cell& cell = MutableCell(GridIndex(u, v));
            if (cell.tile == &record) cell.tile = nullptr;
        }
    }
    if (auto placed = _placed.find(anchor); placed != _placed.end() && placed->second == &record) _placed.erase(placed);
    // Reset last, since the loops and the lookup above work from the anchor.
    record._anchor = GridIndex::Invalid();
}

const TileRecord* CityGrid::Add(NewTile tile, GridIndex anchor, bool write) {
    // Tested before anything is created or registered, so a refused tile leaves the indexes and
    // the save as they were.
    if (!IsFootprintFree(anchor, tile.size)) return nullptr;
    if (tile.uniqueIdentifier.empty()) tile.uniqueIdentifier = NewIdentifier();
    auto owned = std::make_unique<TileRecord>(*this, std::move(tile.uniqueIdentifier), std::move(tile.prefabName),
                                              tile.properties, tile.size, tile.mirrored, std::move(tile.storage));
    // The record is on the heap, so this reference and its address stay valid when ownership moves
    // into the map on the next line.
    TileRecord& record = *owned;
    _records.emplace(&record, std::move(owned));
    _byIdentifier[record._uniqueIdentifier] = &record;
    // A loaded tile takes over its old key at once. A later WriteEntry then knows whether to
    // overwrite that entry or to move it to the anchor's key.
    if (!tile.savedKey.empty()) {
        record._savedKey = std::move(tile.savedKey);
        _keyOwners[record._savedKey] = &record;
    }
    Occupy(record, anchor);
    // Done even when write is false: a loaded tile without an identifier has just been given one,
    // and it belongs in the tile's dictionary.
    if (!_readOnly) {
        record._storage.Set(TileRecord::MirroredKey, record._mirrored);
        record._storage.Set(TileRecord::UniqueIdentifierKey, record._uniqueIdentifier);
    }
    if (write) WriteEntry(record);
    return &record;
}

bool CityGrid::Place(const TileRecord& placed, GridIndex anchor, bool mirrored, bool write) {
    TileRecord& record = Own(placed);
    // The record's own cells count as free, so a short move may overlap the old position: a 2 x 2
    // tile can go from (5,5) to (6,5).
    if (!IsFootprintFree(anchor, record._size, &record)) return false;
    // Must precede Occupy. In a move from (5,5) to (6,5), the cells at u = 4 are not covered again
    // and would keep pointing to the record.
    Vacate(record);
    record._mirrored = mirrored;
    Occupy(record, anchor);
    if (!_readOnly) record._storage.Set(TileRecord::MirroredKey, mirrored);
    if (write) WriteEntry(record);
    return true;
}

// Leaves _savedKey and _keyOwners alone, so the record still owns its old entry and the save keeps
// the tile during the move.
void CityGrid::Lift(const TileRecord& lifted) {
    TileRecord& record = Own(lifted);
    Vacate(record);
}

void CityGrid::Remove(const TileRecord& removed) {
    TileRecord& record = Own(removed);
    Vacate(record);
    DropEntry(record);
    // The identifier is released only if it still leads to this record; a later record added with
    // the same identifier has taken its place in the index.
    if (auto byId = _byIdentifier.find(record._uniqueIdentifier); byId != _byIdentifier.end() && byId->second == &record)
        _byIdentifier.erase(byId);
    // Destroys the record, so this comes after every step that reads it. The caller's reference is
    // dangling from here on.
    _records.erase(&record);
}

// Does the work of Remove, but hands the record to the caller instead of destroying it. The anchor
// is copied first because Vacate resets it.
std::unique_ptr<TileRecord> CityGrid::Detach(const TileRecord& detached) {
    TileRecord& record = Own(detached);
    const GridIndex anchor = record._anchor;
    Vacate(record);
    DropEntry(record);
    if (auto byId = _byIdentifier.find(record._uniqueIdentifier); byId != _byIdentifier.end() && byId->second == &record)
        _byIdentifier.erase(byId);
    auto owned = _records.find(&record);
    if (owned == _records.end()) return nullptr;
    std::unique_ptr<TileRecord> taken = std::move(owned->second);
    _records.erase(owned);
    // Off the grid for good: it keeps the anchor it stood at for those who count its removal.
    taken->_anchor = anchor;
    return taken;
}

// Three cases: a placed owner is rewritten under its own anchor, a lifted owner gives the key up,
// and an entry without a record is renamed. For example, a record anchored at (3,4) but loaded
// from "(1,2)" is written to "(3,4)", and dropping its old entry frees "(1,2)".
void CityGrid::ClaimKey(const std::string& key, const TileRecord& claimant) {
    if (auto owner = _keyOwners.find(key); owner != _keyOwners.end()) {
        if (owner->second == &claimant) return;
        TileRecord& other = Own(*owner->second);
        if (other.Placed()) {
            // A record loaded from under another key than its anchor's: to its own key first.
            WriteEntry(other);
        } else {
            // A lifted record's old entry: the record placed there now takes the key.
            _keyOwners.erase(owner);
            // With no saved key left, a later DropEntry of the lifted record returns at once. The
            // old entry is not removed here, because WriteEntry then overwrites it under the same
            // key.
            other._savedKey.clear();
        }
        return;
    }
    StorageMap& map = *_storage.InternalDictionary();
    const StorageValue* kept = map.Find(key);
    if (kept == nullptr) return;
    // An entry of no record (a tile loading did not restore) keeps a key of its own: loading reads
    // the anchor from the entry, not from the key.
    std::string freeKey;
    // Takes the first free number: "(12,7)#1", or "(12,7)#2" if that exists. The test for an empty
    // key makes the first pass run.
    for (int n = 1; freeKey.empty() || map.Contains(freeKey); ++n) freeKey = key + "#" + std::to_string(n);
    // Copied before the removal, because kept points into the map that is about to change.
    const StorageValue value = *kept;
    map.Remove(key);
    map.Set(freeKey, value);
}

// The key follows from the anchor, so a lifted record has none to be written under and is skipped.
void CityGrid::WriteEntry(TileRecord& record) {
    if (_readOnly || !record.Placed()) return;
    const std::string key = record._anchor.ToString();
    // When the key changes, the new one is freed before the old entry is dropped: a move from
    // (5,5) to (6,5) clears "(6,5)" of others, removes "(5,5)", then writes. With an unchanged key
    // the entry is simply overwritten.
    if (record._savedKey != key) {
        ClaimKey(key, record);
        DropEntry(record);
    }
    StorageDictionary entry;
    entry.Set(IndexKey, record._anchor.Serialize());
    entry.Set(MirroredKey, record._mirrored);
    entry.Set(PrefabNameKey, record._prefabName);
    entry.Set(GridTileKey, record._storage);
    _storage.Set(key, entry);
    // The record's key and its owner are set together; DropEntry removes an entry only when the
    // two agree.
    record._savedKey = key;
    _keyOwners[key] = &record;
}

// The ownership test protects an entry that another record has since taken over. In a read-only
// grid only the bookkeeping is cleared and the save stays as it is.
void CityGrid::DropEntry(TileRecord& record) {
    if (record._savedKey.empty()) return;
    if (auto owner = _keyOwners.find(record._savedKey); owner != _keyOwners.end() && owner->second == &record) {
        _keyOwners.erase(owner);
        if (!_readOnly) _storage.Remove(record._savedKey);
    }
    record._savedKey.clear();
}

void CityGrid::WriteAll() {
    if (_readOnly) return;
    // Lifted records go first, so their keys are free before the placed ones are written.
    // DropEntry does not touch _records, so the loop may run over it.
    for (auto& [address, record] : _records)
        if (!record->Placed()) DropEntry(*record);
    // WriteEntry may rewrite other records through ClaimKey, but it changes neither _placed nor
    // any anchor, so the iteration holds.
    for (const auto& [anchor, record] : _placed) WriteEntry(Own(*record));
}

// Keeps two failures apart: a missing tile dictionary sets tileMissing, and Load then creates one,
// while a value of another kind leaves tile empty, and Load skips the entry.
CityGrid::StoredEntry CityGrid::ReadEntry(const StorageValue& value) {
    StoredEntry stored;
    const StorageMapPtr* pointer = value.TryGet<StorageMapPtr>();
    if (pointer == nullptr || *pointer == nullptr) return stored;
    stored.isDictionary = true;
    const StorageMap& entry = **pointer;
    stored.prefabName = TextAt(entry, PrefabNameKey).value_or("");
    stored.index = IndexAt(entry, IndexKey);
    if (const StorageValue* tile = entry.Find(GridTileKey); tile == nullptr) {
        stored.tileMissing = true;
    } else if (const StorageMapPtr* map = tile->TryGet<StorageMapPtr>(); map != nullptr && *map != nullptr) {
        stored.tile = StorageDictionary(*map);
    }
    return stored;
}

// The new dictionary is set into the map behind the value's pointer, so it reaches the tree
// although the value is const. For a value that is no dictionary, the result is attached to
// nothing.
StorageDictionary CityGrid::AddTileDictionary(const StorageValue& value) {
    StorageDictionary tile;
    if (const StorageMapPtr* pointer = value.TryGet<StorageMapPtr>(); pointer != nullptr && *pointer != nullptr)
        (*pointer)->Set(GridTileKey, StorageValue(tile.InternalDictionary()));
    return tile;
}

// Where stored footprints overlap, the entry met first is restored and the later one fails the
// free-cell test and stays in the save.
std::size_t CityGrid::Load(const PropertiesLookup& lookup) {
    std::size_t restored = 0;
    // A copy of the entries (their values share the tree's dictionaries): restoring writes keys.
    const StorageMap entries = *_storage.InternalDictionary();
    for (const StorageMap::Entry& entry : entries) {
        StoredEntry stored = ReadEntry(entry.Value);
        if (!stored.isDictionary) continue;
        const GridTileProperties* properties = lookup ? lookup(stored.prefabName) : nullptr;
        if (properties == nullptr || !IsFootprintFree(stored.index, properties->Size())) continue;
        // Comes after the configuration and footprint tests, so an entry that fails either of them
        // is not altered.
        if (stored.tileMissing) stored.tile = AddTileDictionary(entry.Value);
        if (!stored.tile) continue;
        const StorageMap& tile = *stored.tile->InternalDictionary();
        // The mirroring is taken from the tile's own dictionary, not from the field of the entry
        // around it; missing or of another kind means not mirrored.
        const StorageValue* mirrored = tile.Find(TileRecord::MirroredKey);
        Add(NewTile{.uniqueIdentifier = TextAt(tile, TileRecord::UniqueIdentifierKey).value_or(""),
                    .prefabName = stored.prefabName,
                    .properties = properties,
                    .size = properties->Size(),
                    .mirrored = mirrored != nullptr && mirrored->TryCopy<bool>().value_or(false),
                    .storage = *stored.tile,
                    .savedKey = std::string(entry.Key())},
            stored.index, false);
        // Add's result needs no test: it repeats the footprint check already passed above with the
        // same anchor and size.
        ++restored;
    }
    return restored;
}

}  // namespace kor
