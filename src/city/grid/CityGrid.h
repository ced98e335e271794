// The city model of one island's grid: its cells (surface, whether the land is bought, which tile
// record holds the cell) and one record per tile placed on them (TileRecord), with the fit test of
// the build mode answered with a reason, and the island's save written one entry per change.
//
// What it holds. Cells u + v * size.u; records by anchor and by unique identifier. A tile of size
// (su, sv) anchored at (u, v) covers (u - i, v - j) for 0 <= i < su, 0 <= j < sv. A record may also be
// lifted (a building being moved): off the cells, its saved entry still at its old key.
//
// The save. The island's grid dictionary holds one entry per placed tile under the anchor's text,
// "(12,7)" -> {"Index": {"U", "V"}, "Mirrored", "PrefabName", "GridTile": the record's own
// dictionary}. Placing a record writes its entry (and drops the entry of its old key), removing one
// drops its key; the map is rewritten whole only when asked (WriteAll, as the road builder does after
// a batch), and that rewrite runs no outside code, so a save never catches half a map. Entries that
// loading did not restore (another version's tiles) are left as they are, and one whose key a new
// record takes moves aside to "(u,v)#n". A read-only grid (a visited island) never writes.
//
// Who owns it. The island's view of the grid (IsometricGrid) owns its model for as long as the
// island is open and is the model's only view: every placement and removal of a tile component
// goes through it to the model, and it follows the model's events to show what commands placed.
// Commands and the build mode hold non-owning references for the length of a build. When the island
// closes the model goes with it; everything it did is already in the save tree.
//
// Changes are silent: the view that makes one knows of it. A command announces its change once it
// is complete and paid (AnnounceAdded raises TileAddedEvent), and the view follows that. Main thread
// only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "city/commands/CommandReason.h"
#include "city/grid/TilesChange.h"
#include "city/tiles/TileRecord.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

// How loose a fit test of the grid is. Forced (the game's own placements): only bounds and mirroring
// count, and every occupant must be one such a placement may clear (not a building, and nothing under
// a scenery tile). Otherwise every cell must be free (unless ignoreOccupied), bought (unless
// ignoreLocked) and of the tile's surface.
struct FitOptions {
    bool forced = false;
    bool ignoreLocked = false;
    bool ignoreOccupied = false;
};

class CityGrid {
public:
    // Keys of a tile's entry in the island's grid dictionary.
    static constexpr std::string_view PrefabNameKey = "PrefabName";
    static constexpr std::string_view GridTileKey = "GridTile";
    static constexpr std::string_view IndexKey = "Index";
    static constexpr std::string_view MirroredKey = "Mirrored";

    // Makes the unique identifier of a new record.
    using IdentifierSource = std::function<std::string()>;
    // The configuration of a tile kind by its prefab name; none when there is none.
    using PropertiesLookup = std::function<const GridTileProperties*(std::string_view prefabName)>;

    struct Cell {
        SurfaceType surface = SurfaceType::None;
        bool unlocked = false;
        const TileRecord* tile = nullptr;  // owned by the grid
    };

    // A tile to add. Its dictionary becomes the record's (and is the tile component's own).
    struct NewTile {
        std::string uniqueIdentifier;  // empty: a new one from the identifier source
        std::string prefabName;
        const GridTileProperties* properties = nullptr;  // not owned
        GridSize size = GridSize::One();
        bool mirrored = false;
        StorageDictionary storage;
        // The key of the saved entry it was loaded from (it is that entry's now); empty otherwise.
        std::string savedKey;
    };

    // What a stored entry names: its tile kind (empty when missing), its anchor (invalid when missing
    // or of another kind), and its tile dictionary (none when missing or of another kind).
    struct StoredEntry {
        bool isDictionary = false;
        std::string prefabName;
        GridIndex index = GridIndex::Invalid();
        std::optional<StorageDictionary> tile;
        bool tileMissing = false;
    };

    // The cells of a layout: `surfaces` holds u + v * size.u, every cell locked until its land is
    // bought. Keeps the island's grid dictionary; no record is read yet (Load, or the view's loading).
    CityGrid(StorageDictionary storage, GridSize size, std::vector<SurfaceType> surfaces, bool readOnly);
    CityGrid(const CityGrid&) = delete;
    CityGrid& operator=(const CityGrid&) = delete;

    GridSize Size() const { return _size; }
    bool ReadOnly() const { return _readOnly; }
    const StorageDictionary& Storage() const { return _storage; }

    void SetIdentifierSource(IdentifierSource source) { _identifierSource = std::move(source); }
    std::string NewIdentifier() const;

    // ---- Cells
    bool IsWithinBounds(std::int32_t u, std::int32_t v) const { return u >= 0 && v >= 0 && u < _size.u && v < _size.v; }
    bool IsWithinBounds(GridIndex index) const { return IsWithinBounds(index.u, index.v); }
    // Every cell of the footprint anchored at index lies in the grid; an empty footprint passes.
    bool IsWithinBounds(GridIndex index, GridSize size) const;
    // The cell; an index outside the grid is an error of the caller (std::out_of_range).
    const Cell& CellAt(GridIndex index) const;
    SurfaceType Surface(GridIndex index) const { return CellAt(index).surface; }
    void SetSurface(GridIndex index, SurfaceType surface) { MutableCell(index).surface = surface; }
    bool Unlocked(GridIndex index) const { return CellAt(index).unlocked; }
    void SetUnlocked(GridIndex index, bool unlocked) { MutableCell(index).unlocked = unlocked; }

    // ---- The fit test
    // Whether a tile of this configuration (none: 1 x 1, any surface refused) may stand at the anchor,
    // and if not, the first reason found: out of bounds, not mirrorable, then cell by cell (v from the
    // anchor down, u from the anchor down within it) occupied, locked, wrong surface. `self` (a record
    // placed again where it stands) does not occupy its own cells. Changes nothing.
    CommandReason Fit(const GridTileProperties* properties, GridSize size, GridIndex anchor, bool mirrored,
                      FitOptions options = {}, const TileRecord* self = nullptr) const;
    // `type` equals `required`, or `required` is AnyTypeOfLand and `type` is land (any surface but
    // None and Water).
    static bool IsElementTypeCompatible(SurfaceType type, SurfaceType required);
    // Every cell of the footprint is in the grid and empty or held by `except`.
    bool IsFootprintFree(GridIndex index, GridSize size, const TileRecord* except = nullptr) const;
    // A road record touches a side of the footprint (corners excluded): a building's road check.
    bool HasRoadBeside(GridIndex anchor, GridSize size) const;

    // ---- Records
    // The record holding the cell (any cell of a footprint), or none (also outside the grid).
    const TileRecord* RecordAt(GridIndex cell) const;
    // The record (placed or lifted) with the identifier, or none.
    const TileRecord* Find(std::string_view uniqueIdentifier) const;
    // The placed records by anchor.
    const std::unordered_map<GridIndex, const TileRecord*>& Placed() const { return _placed; }

    // ---- Changes (silent). The caller has tested the fit: a footprint off the grid or over another
    // record is refused here all the same (none, false), changing nothing.
    // A new record placed at the anchor; its identity ("Mirrored", "UniqueIdentifier") goes into its
    // dictionary and, with `write`, its entry into the save.
    const TileRecord* Add(NewTile tile, GridIndex anchor, bool write);
    // A lifted record placed again, at the anchor with the mirroring; with `write` its entry is
    // written there and its old key dropped (without, its old entry stays until WriteAll).
    bool Place(const TileRecord& record, GridIndex anchor, bool mirrored, bool write);
    // Off the cells for a move; the record and its saved entry stay until it is placed again,
    // removed, or the map is rewritten.
    void Lift(const TileRecord& record);
    // The record is gone: off the cells, its entry dropped from the save.
    void Remove(const TileRecord& record);
    // Rewrites every placed record's entry under its anchor and drops the entries of lifted records;
    // other entries (tiles loading did not restore) stay.
    void WriteAll();

    // ---- Reading the save
    // What a stored entry names; it reads only.
    static StoredEntry ReadEntry(const StorageValue& value);
    // Adds an empty tile dictionary to a stored entry that has none (a tile restored from it writes
    // its state there) and returns it.
    static StorageDictionary AddTileDictionary(const StorageValue& value);
    // Restores every stored entry whose configuration is found and whose footprint lies in the grid
    // over free cells (what a reader of the island sees without its views); the others stay in the
    // save untouched. Returns how many were restored.
    std::size_t Load(const PropertiesLookup& lookup);

    // A command's placement of a record, complete and paid: the views follow it.
    void AnnounceAdded(const TileRecord& record) const { TileAddedEvent.Invoke(record); }
    Event<void(const TileRecord& record)> TileAddedEvent;
    // A command's change of several records (placed and removed), complete and paid: the views follow
    // it step by step. A record it names as placed is alive while the event runs.
    void AnnounceChange(const TilesChange& change) const { TilesChangedEvent.Invoke(change); }
    Event<void(const TilesChange& change)> TilesChangedEvent;

private:
    Cell& MutableCell(GridIndex index) { return const_cast<Cell&>(CellAt(index)); }
    TileRecord& Own(const TileRecord& record) { return const_cast<TileRecord&>(record); }
    void Occupy(TileRecord& record, GridIndex anchor);
    void Vacate(TileRecord& record);
    void WriteEntry(TileRecord& record);
    void DropEntry(TileRecord& record);
    // Frees the key for a record's entry: a record that had its entry there loses it, an entry of
    // no record moves aside.
    void ClaimKey(const std::string& key, const TileRecord& claimant);

    StorageDictionary _storage;
    GridSize _size;
    bool _readOnly;
    std::vector<Cell> _cells;  // u + v * size.u
    std::unordered_map<const TileRecord*, std::unique_ptr<TileRecord>> _records;
    std::unordered_map<std::string, const TileRecord*> _byIdentifier;
    std::unordered_map<GridIndex, const TileRecord*> _placed;
    // Which record each saved key belongs to.
    std::unordered_map<std::string, const TileRecord*> _keyOwners;
    IdentifierSource _identifierSource;
};

}  // namespace kor
