// The layout of one island: which island it is, its happiness without buildings, its grid with the
// surface of every cell, the land blocks that can be bought, the background pictures, the box the
// camera may show, the cell of the airship platform and the fishing spots. Read-only once made; the
// game's nine layouts are text files under content/islands (IslandLayoutReader).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/config/tiles/SurfaceType.h"
#include "foundation/config/tiles/GridIndex.h"
#include "economy/properties/IslandId.h"
#include "islands/weather/WeatherState.h"

namespace kor {

class IslandSetup {
public:
    // One land block of the layout; Index counts in blocks of 8 x 8 cells (block (u, v) covers the
    // cells 8u to 8u + 7 by 8v to 8v + 7).
    struct Expansion {
        GridIndex Index = GridIndex(0, 0);
        bool InitiallyUnlocked = false;
        bool AutomaticallyUnlocked = false;
        bool HasExpansionChest = true;
        // Scenery items placed on the block while it is locked.
        std::int32_t SceneryItemCount = 8;
    };

    // An axis-aligned box: its centre and half-extents in the island's world units.
    struct Bounds {
        engine::Vector3 Center;
        engine::Vector3 Extents;
    };

    // A new layout: 1 x 1 cell without surface, one default block, Island01, happiness 0.
    IslandSetup();
    // cells: one surface per cell at u + v * size.u; a shorter list leaves the rest None.
    IslandSetup(kor::IslandId islandId, std::int32_t baseHappiness, GridSize size, std::vector<SurfaceType> cells,
                std::vector<Expansion> expansions);

    kor::IslandId IslandId() const { return _island; }
    std::int32_t BaseHappiness() const { return _baseHappiness; }
    GridSize Size() const { return _size; }
    engine::Vector2 Offset() const { return _offset; }
    const std::vector<Expansion>& Expansions() const { return _expansions; }
    // The background pictures' resource paths, row after row, XBackgroundImages per row (at least 1).
    const std::vector<std::string>& BackgroundImages() const { return _backgroundImages; }
    std::int32_t XBackgroundImages() const { return _xBackgroundImages; }
    const Bounds& IslandBounds() const { return _islandBounds; }
    GridIndex AirshipIndex() const { return _airshipIndex; }
    const std::vector<engine::Vector3>& FishingLocations() const { return _fishingLocations; }
    // The island's own weather kinds, in the order its save refers to; empty: the game's default kinds.
    const std::vector<WeatherState::Definition>& WeatherKinds() const { return _weatherKinds; }

    // "Island03" and "Island03ReadOnly": the island's keys in the save tree.
    std::string IslandName() const;
    std::string ReadOnlyIslandName() const { return IslandName() + "ReadOnly"; }

    // The surface stored at u + v * width; an index outside the array is std::out_of_range.
    SurfaceType operator()(std::int32_t u, std::int32_t v) const;
    SurfaceType operator[](GridIndex index) const { return (*this)(index.u, index.v); }

    void SetOffset(engine::Vector2 offset) { _offset = offset; }
    void SetBackground(std::vector<std::string> images, std::int32_t perRow) {
        _backgroundImages = std::move(images);
        _xBackgroundImages = perRow;
    }
    void SetIslandBounds(Bounds bounds) { _islandBounds = bounds; }
    void SetAirshipIndex(GridIndex index) { _airshipIndex = index; }
    void SetFishingLocations(std::vector<engine::Vector3> locations) { _fishingLocations = std::move(locations); }
    void SetWeatherKinds(std::vector<WeatherState::Definition> kinds) { _weatherKinds = std::move(kinds); }

private:
    kor::IslandId _island = kor::IslandId::Island01;
    std::int32_t _baseHappiness = 0;
    GridSize _size = GridSize::One();
    std::vector<SurfaceType> _tiles{SurfaceType::None};
    engine::Vector2 _offset;
    std::vector<Expansion> _expansions{Expansion{}};
    std::int32_t _xBackgroundImages = 1;
    std::vector<std::string> _backgroundImages;
    Bounds _islandBounds;
    GridIndex _airshipIndex = GridIndex(0, 0);
    std::vector<engine::Vector3> _fishingLocations;
    std::vector<WeatherState::Definition> _weatherKinds;
};

}  // namespace kor
