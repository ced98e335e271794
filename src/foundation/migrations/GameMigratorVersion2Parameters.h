// The island layouts that save step 2 counts unlocked cells on, shipped as the data asset
// "Migrators/GameMigratorVersion2Parameters". Only what the step reads is kept: the island, its
// grid width and height, the surface of every cell and the index of every expansion block.
//
// The asset is JSON (a ".json" text asset):
//
//   {
//     "_islandSetups": [
//       {
//         "_island": "Island01",                 // the island's identifier name, Island01..Island09
//         "_size": { "u": 48, "v": 40 },          // cells along u and along v, each 1..1024
//         "_tiles": [ "..WWBBGG...", ... ],       // "_size.v" rows of "_size.u" letters: the letter
//                                                 // at position u of row v is the surface of cell
//                                                 // (u, v), i.e. cell array entry u + v * width
//         "_expansions": [ { "_index": { "u": 0, "v": 1 } }, ... ]  // block indices, in blocks of
//       },                                                          // 8 x 8 cells, in layout order
//       ...
//     ]
//   }
//
// Each island has at most one layout. Surface letters: '.' None, 'G' Grass, 'B' Beach, 'W' Water,
// 'S' Sand, 'R' Rock, 'M' Mud, 'N' Snow. Keys other than these are ignored, so a later, fuller
// layout export can be read too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class GameMigratorVersion2Parameters {
public:
    static constexpr std::string_view ResourcePath = "Migrators/GameMigratorVersion2Parameters";
    static constexpr std::int32_t MaxGridSide = 1024;

    // A block index, counted in blocks of 8 x 8 cells: block (u, v) covers cells 8u..8u+7 by 8v..8v+7.
    struct BlockIndex {
        std::int32_t U = 0;
        std::int32_t V = 0;
    };

    class IslandLayout {
    public:
        IslandLayout(std::string islandName, std::int32_t width, std::int32_t height, std::vector<SurfaceType> cells,
                     std::vector<BlockIndex> expansions);

        // The island's storage key in the game root ("Island01").
        const std::string& IslandName() const { return _islandName; }
        std::int32_t Width() const { return _width; }
        std::int32_t Height() const { return _height; }
        const std::vector<BlockIndex>& Expansions() const { return _expansions; }

        // The surface of cell (u, v). Both coordinates must lie inside the grid: a cell outside it is
        // std::out_of_range, also when u + v * width would still fall inside the cell array (a cell
        // past the right edge must not read the next row).
        SurfaceType SurfaceAt(std::int32_t u, std::int32_t v) const;

    private:
        std::string _islandName;
        std::int32_t _width;
        std::int32_t _height;
        std::vector<SurfaceType> _cells;  // u + v * width
        std::vector<BlockIndex> _expansions;
    };

    explicit GameMigratorVersion2Parameters(std::vector<IslandLayout> islandSetups);

    const std::vector<IslandLayout>& IslandSetups() const { return _islandSetups; }

    // The shipped asset; nullopt when it does not exist. An asset that exists but does not follow
    // the format above is std::invalid_argument (see Parse).
    static std::optional<GameMigratorVersion2Parameters> Load(std::string_view resourcePath = ResourcePath);
    // Reads the format above; anything else is std::invalid_argument naming what is wrong.
    static GameMigratorVersion2Parameters Parse(std::string_view json);

    // The letter of a surface in "_tiles" and back ('?' / nullopt for none).
    static char SurfaceLetter(SurfaceType type);
    static std::optional<SurfaceType> SurfaceFromLetter(char letter);

private:
    std::vector<IslandLayout> _islandSetups;
};

}  // namespace kor
