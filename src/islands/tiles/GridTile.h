// Base of everything placed on an island's grid (buildings, roads, scenery, signs, chests, the
// airship platform): its configuration with the footprint, its anchor cell (the footprint's largest u
// and v), its status, mirroring and hiding, its depth-sorting order, its drawing through a
// GridTileSpriteRenderer, a unique identifier and its part of the island's save.
//
// The tile keeps its own storage dictionary: the grid stores that very dictionary under the tile's
// entry, so a tile that writes its changes into it keeps the save current without a grid rewrite.
// It answers the statistics for its place, footprint and surface (IStatisticsTile).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "economy/statistics/IStatisticsTile.h"
#include "city/tiles/TileRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridPoint.h"
#include "islands/tiles/GridTileContext.h"

namespace kor {

class GridElement;
class Road;
class GridTileSpriteRenderer;
class IsometricGrid;

class GridTile : public engine::Component, public IStatisticsTile {
public:
    enum class GridTileStatus : std::int32_t { None = 0, Preview = 1, Moving = 2, Created = 3, Destroyed = 4 };

    static constexpr std::string_view MirroredKey = TileRecord::MirroredKey;
    static constexpr std::string_view UniqueIdentifierKey = TileRecord::UniqueIdentifierKey;

    // Keeps the configuration and the collaborators, reads the tile's own storage, and when an anchor
    // is given stores it without moving the object (the grid's AddTileAt positions it).
    virtual void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                            const GridTileProperties* properties, std::optional<GridIndex> index);

    // The tile's configuration (not owned: the registry keeps it for the whole game).
    const GridTileProperties* Properties() const { return _properties; }
    void SetProperties(const GridTileProperties* properties) { _properties = properties; }
    // The footprint; 1 x 1 for a tile without configuration.
    GridSize Size() const { return _properties != nullptr ? _properties->Size() : GridSize::One(); }

    GridIndex Index() const { return _index; }
    // Stores the anchor and moves the object there.
    void SetIndex(GridIndex index);

    GridTileStatus Status() const { return _status; }
    // A different status is stored, then OnStatusChanged(old status).
    void SetStatus(GridTileStatus status);
    bool Mirrored() const { return _mirrored; }
    // A different value is stored, then OnMirroredChanged; the picture flips at the next UpdateTransform.
    void SetMirrored(bool mirrored);
    bool Hidden() const { return _hidden; }
    // Only for a tile that can hide, and only a different value: stored, then OnHiddenChanged.
    void SetHidden(bool hidden);
    // The build mode's hide-tiles view changed: the same rule as SetHidden.
    void OnTilesHiddenChanged(bool hidden) { SetHidden(hidden); }

    bool CanHide() const { return _canHide; }
    void SetCanHide(bool canHide) { _canHide = canHide; }
    bool CanShowOnReadOnlyGrid() const { return _canShowOnReadOnlyGrid; }
    void SetCanShowOnReadOnlyGrid(bool canShow) { _canShowOnReadOnlyGrid = canShow; }
    std::int32_t OrderOffset() const { return _orderOffset; }
    void SetOrderOffset(std::int32_t offset) { _orderOffset = offset; }

    const std::string& UniqueIdentifier() const { return _uniqueIdentifier; }
    void SetUniqueIdentifier(std::string identifier) { _uniqueIdentifier = std::move(identifier); }

    // A building (buildings/Building answers true): the island keeps a list of these.
    virtual bool IsBuilding() const { return false; }
    // A road next to this tile joined or left the grid, or a preview of one came or went (none when
    // the cell is empty now). Buildings check here whether they still touch a road.
    virtual void OnAdjacentRoadsChanged(Road* road) { (void)road; }

    GridIndex StatisticsAnchor() const override { return _index; }
    GridSize StatisticsFootprint() const override { return _properties != nullptr ? _properties->Size() : GridSize(); }
    SurfaceType StatisticsSurface() const override;

    // The grid holding the tile (not owned), or none.
    IsometricGrid* Grid() const { return _isometricGrid; }
    // The tile's record in its grid's city model (not owned: the model's), placed or lifted for a
    // move; none while the tile is not on a grid (a preview, a new building not placed yet).
    const TileRecord* Record() const;
    // The grid's cell at the anchor, or none while the tile is not on a grid.
    GridElement* Element() const;
    // The centre of the footprint.
    GridPoint Middle() const;

    GridTileSpriteRenderer* GetGridTileSpriteRenderer() const { return _gridTileSpriteRenderer; }
    void SetGridTileSpriteRenderer(GridTileSpriteRenderer* renderer) { _gridTileSpriteRenderer = renderer; }

    // Places the object at the anchor cell's origin, re-sorts it and mirrors it by its x scale.
    void UpdateTransform();
    // _orderOffset + (u + v - size.u) * 10 + 1 by default.
    virtual void UpdateSortingOrder();
    void SetSortingOrder(std::int32_t order);
    void SetColor(engine::Color color);
    // Passed on to the sprite set (not owned; none draws tinted).
    void SetMaterial(const engine::Material* material);

    // Marks the tile destroyed, takes it off its grid (saving) when it is placed, or drops its record
    // and save entry when it was lifted off for a move, and destroys its object.
    void DestroyTile();
    // Makes this tile a look-alike of another (the building preview).
    void CopyGridTile(const GridTile& other);
    void CopyGridTilePrefab(const GridTile& other);

    // Switches the tile to the added-colour material and moves its added colour from clear to the
    // colour and back over 2 x duration seconds of animation time; then back to the normal material
    // and white.
    void PulseColor(engine::Color color, float duration);
    bool IsPulsing() const { return _pulseRoutine.IsRunning(); }
    void TryStopPulseRoutine();
    void StopPulseRoutine();

    // Writes "Mirrored" and "UniqueIdentifier" into the tile's dictionary and returns that dictionary.
    virtual StorageDictionary Serialize();
    // Keeps the dictionary and reads the identifier (a new one when missing) and the mirroring.
    // Values of another kind are taken as missing: visited islands come from other players.
    virtual void Deserialize(StorageDictionary storage);

    // (index.u + index.v - size.u) * 10; only size.u counts.
    static std::int32_t GetSortingOrder(GridIndex index, GridSize size);
    static std::int32_t GetSortingOrder(GridPoint point, GridSize size);
    // A new random identifier in the 36-character lower-case hyphenated form.
    static std::string NewUniqueIdentifier();

protected:
    virtual void OnStatusChanged(GridTileStatus oldStatus) { (void)oldStatus; }
    virtual void OnHiddenChanged(bool hidden);
    virtual void OnMirroredChanged(bool mirrored) { (void)mirrored; }
    void OnDisable() override;

    const GridTileContext& Context() const { return _context; }
    const StorageDictionary& TileStorage() const { return _storage; }

private:
    friend class IsometricGrid;

    engine::Routine PulseRoutine(engine::Color color, float duration);

    bool _canHide = true;
    std::int32_t _orderOffset = 0;
    bool _canShowOnReadOnlyGrid = true;
    GridTileSpriteRenderer* _gridTileSpriteRenderer = nullptr;  // a component of the same object
    IsometricGrid* _isometricGrid = nullptr;                    // not owned
    const TileRecord* _record = nullptr;                        // not owned: the grid's model's
    GridTileContext _context;
    GridTileStatus _status = GridTileStatus::None;
    bool _hidden = false;
    GridIndex _index;
    engine::Coroutine _pulseRoutine;
    StorageDictionary _storage;
    bool _mirrored = false;
    const GridTileProperties* _properties = nullptr;  // not owned
    std::string _uniqueIdentifier;
};

}  // namespace kor
