// One loaded island's grid: a cell per position of the layout and the tiles placed on them, each
// kept by its anchor cell (the footprint's largest u and v). Every placement and removal of a tile
// goes through AddTileAt and RemoveAtIndex, which keep the cells and the tile table consistent and
// announce the change. It answers the statistics for its cells and tiles (IStatisticsGrid).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "economy/statistics/IStatisticsGrid.h"
#include "engine/core/Component.h"
#include "foundation/messaging/Event.h"
#include "islands/GridElement.h"
#include "foundation/config/tiles/GridIndex.h"
#include "foundation/config/tiles/GridSize.h"
#include "islands/GridTile.h"
#include "islands/IslandSetup.h"

namespace kor {

class IsometricGrid : public engine::Component, public IStatisticsGrid {
public:
    using GridTileEventHandler = Callback<void(GridTile* tile)>;

    // The layout part of the grid's set-up: Size and one cell per position with the layout's surface.
    void Initialize(const IslandSetup& islandSetup);

    GridSize Size() const { return _size; }

    // The cell; an index outside the grid is an error of the caller (std::out_of_range).
    GridElement& operator()(std::int32_t u, std::int32_t v);
    const GridElement& operator()(std::int32_t u, std::int32_t v) const;
    GridElement& operator[](GridIndex index) { return (*this)(index.u, index.v); }
    const GridElement& operator[](GridIndex index) const { return (*this)(index.u, index.v); }

    bool IsWithinBounds(std::int32_t u, std::int32_t v) const { return u >= 0 && v >= 0 && u < _size.u && v < _size.v; }
    bool IsWithinBounds(GridIndex index) const { return IsWithinBounds(index.u, index.v); }
    // Every cell of the footprint anchored at index lies in the grid; an empty footprint passes.
    bool IsWithinBounds(GridIndex index, GridSize size) const;

    // Places a tile whose properties are set: every footprint cell holds it, the anchor keys it and
    // the tile's Index is the anchor; then GridTileAddedEvent. A footprint that leaves the grid is
    // logged ("Index '{1}' for '{0}' is out of bounds") and changes nothing. Free cells are the
    // caller's check.
    void AddTileAt(GridTile& tile, GridIndex index);
    // Clears the footprint given by index and size, forgets the tile, then raises
    // GridTileRemovedEvent with it. Without a tile at the anchor: the warning "Tile does not exist
    // at {0}." and nothing else. The tile's object is left to its owner.
    void RemoveAtIndex(GridIndex index, GridSize size);

    // The tile occupying the cell (any cell of a footprint), or none when empty or outside the grid.
    GridTile* GetTileAt(GridIndex index) const;
    // The placed tiles by anchor.
    const std::unordered_map<GridIndex, GridTile*>& Tiles() const { return _tiles; }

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

    Event<void(GridTile* tile)> GridTileAddedEvent;
    // Raised after the cells are cleared and the tile is forgotten.
    Event<void(GridTile* tile)> GridTileRemovedEvent;

private:
    void SetFootprint(GridIndex index, GridSize size, GridTile* tile);

    GridSize _size;
    std::vector<GridElement> _elements;  // u + v * Size.u
    std::unordered_map<GridIndex, GridTile*> _tiles;
};

}  // namespace kor
