// Reads an island layout from its text form (content/islands/IslandNN.txt, described in
// content/islands/README.md): "key = value" lines for the island, its happiness, size, offset,
// bounds, airship cell, fishing spots, background pictures and land blocks, then "cells" and one row
// of surface letters per v. '#' starts a comment outside the cells.
//
// The reader is strict: anything that does not follow the format is an IslandLayoutFormatException
// naming the line, and a layout it returns has a surface for every cell, every block inside the
// grid, the airship platform's whole footprint inside the grid and bounds that contain the grid.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "islands/setup/IslandSetup.h"

namespace kor {

class IslandLayoutFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IslandLayoutReader {
public:
    // Cells per side at most: the largest island has 72, and a grid far larger than the game's
    // islands would take minutes and a gigabyte to open (and its blocks would stay in the save).
    static constexpr std::int32_t MaxGridSide = 128;
    static constexpr std::int32_t BlockSize = 8;
    // The airship platform's footprint from its anchor cell: it reaches to U - 2, V - 2.
    static constexpr std::int32_t AirshipPlatformSide = 3;
    // "islands/Island01" and so on.
    static constexpr std::string_view ResourceFolder = "islands";

    static IslandSetup Parse(std::string_view text);
    // The layout of the island from the content folder; nullopt (after an error) when it is missing
    // or does not follow the format.
    static std::optional<IslandSetup> Load(IslandId island);
    // Every island's layout that loads, in island order.
    static std::vector<IslandSetup> LoadAll();

    // The letter of a surface in the cell rows and back: '.' None, 'G' Grass, 'B' Beach, 'W' Water,
    // 'S' Sand, 'R' Rock, 'M' Mud, 'N' Snow.
    static char SurfaceLetter(SurfaceType type);
    static std::optional<SurfaceType> SurfaceFromLetter(char letter);
};

}  // namespace kor
