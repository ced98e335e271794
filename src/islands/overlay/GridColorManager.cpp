/*
 * Recolours cells whenever something their colour depends on changes. A tile event repaints the
 * tile's footprint, a block event the block, and a mode change the whole grid; all of them end in
 * RecolourCell, which finds the cell's block, asks GetColorForElement and writes the result to the
 * cell and to the overlay if there is one. Setting the overlay repaints nothing, so it has to be
 * set before Initialize for the first colours to reach it.
 */
#include "islands/overlay/GridColorManager.h"

#include "foundation/utilities/EnumExtensions.h"
#include "islands/ExpansionBlock.h"
#include "islands/KorExpansions.h"
#include "islands/roads/Road.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/overlay/GridOverlay.h"
#include "islands/tiles/GridTile.h"

namespace kor {

// The darker palette, used for blocks that can be bought. Named surfaces have alpha 1, so the
// colour they are multiplied by decides the final alpha; None has alpha 0 and stays invisible
// under any multiplier.
engine::Color GridColorManager::ElementTypeColor(SurfaceType type) {
    switch (type) {
        case SurfaceType::None: return {1, 1, 1, 0};
        case SurfaceType::Grass: return {0.53f, 0.54f, 0.12f, 1};
        case SurfaceType::Beach: return {0.69f, 0.57f, 0.32f, 1};
        case SurfaceType::Water: return {0, 0.28f, 0.34f, 1};
        case SurfaceType::Sand: return {0.71f, 0.59f, 0.24f, 1};
        case SurfaceType::Rock: return {0.31f, 0.41f, 0.49f, 1};
        case SurfaceType::Mud: return {0.36f, 0.23f, 0.13f, 1};
        case SurfaceType::Snow: return {0.42f, 0.64f, 0.79f, 1};
        default: return DefaultTypeColor;
    }
}

// The lighter palette, used for cells where a building fits. Grass times BuildableTileColor, for
// example, gives (0.94, 0.95, 0.42, 0.4).
engine::Color GridColorManager::BuildableElementTypeColor(SurfaceType type) {
    switch (type) {
        case SurfaceType::None: return {1, 1, 1, 0};
        case SurfaceType::Grass: return {0.94f, 0.95f, 0.42f, 1};
        case SurfaceType::Beach: return {1, 0.94f, 0.84f, 1};
        case SurfaceType::Water: return {0.21f, 0.8f, 0.99f, 1};
        case SurfaceType::Sand: return {1, 0.89f, 0.53f, 1};
        case SurfaceType::Rock: return {0.67f, 0.75f, 0.84f, 1};
        case SurfaceType::Mud: return {0.57f, 0.33f, 0.17f, 1};
        case SurfaceType::Snow: return {0.88f, 0.95f, 1, 1};
        default: return DefaultTypeColor;
    }
}

void GridColorManager::Initialize(IsometricGrid& isometricGrid, KorExpansions& expansions) {
    _isometricGrid = &isometricGrid;
    _expansions = &expansions;
    ResetAllColors();
    // Adding and removing share one handler because the colour is worked out from the cell's
    // present state. The cells must therefore already hold or have lost the tile when the event is
    // raised.
    isometricGrid.GridTileAddedEvent += Callback<void(GridTile*)>::Bind(this, &GridColorManager::RecolourFootprint);
    isometricGrid.GridTileRemovedEvent += Callback<void(GridTile*)>::Bind(this, &GridColorManager::RecolourFootprint);
    expansions.ExpansionUnlockedEvent += Callback<void(ExpansionBlock&)>::Bind(this, &GridColorManager::RecolourBlock);
    expansions.ExpansionCanUnlockChangedEvent +=
        Callback<void(ExpansionBlock&)>::Bind(this, &GridColorManager::RecolourBlock);
}

void GridColorManager::OnDestroy() {
    if (IsometricGrid* grid = _isometricGrid.Get()) {
        grid->GridTileAddedEvent -= Callback<void(GridTile*)>::Bind(this, &GridColorManager::RecolourFootprint);
        grid->GridTileRemovedEvent -= Callback<void(GridTile*)>::Bind(this, &GridColorManager::RecolourFootprint);
    }
    if (KorExpansions* expansions = _expansions.Get()) {
        expansions->ExpansionUnlockedEvent -= Callback<void(ExpansionBlock&)>::Bind(this, &GridColorManager::RecolourBlock);
        expansions->ExpansionCanUnlockChangedEvent -=
            Callback<void(ExpansionBlock&)>::Bind(this, &GridColorManager::RecolourBlock);
    }
    // With the handles empty, a later mode change stores its value and paints nothing.
    _isometricGrid = nullptr;
    _expansions = nullptr;
}

// May be called before Initialize: the value is kept, the repaint does nothing without a grid, and
// Initialize then paints with it.
void GridColorManager::SetBuildableTileType(SurfaceType type) {
    _buildableTileType = type;
    ResetAllColors();
}

void GridColorManager::SetTilesHidden(bool hidden) {
    _tilesHidden = hidden;
    ResetAllColors();
}

void GridColorManager::ResetAllColors() {
    const IsometricGrid* grid = _isometricGrid.Get();
    if (grid == nullptr) return;
    for (std::int32_t v = 0; v < grid->Size().v; ++v)
        for (std::int32_t u = 0; u < grid->Size().u; ++u) RecolourCell(u, v);
}

void GridColorManager::RecolourCell(std::int32_t u, std::int32_t v) {
    IsometricGrid* grid = _isometricGrid.Get();
    const KorExpansions* expansions = _expansions.Get();
    // Footprints and blocks are passed on unclipped, so cells beyond the grid's edge are dropped
    // here.
    if (grid == nullptr || expansions == nullptr || !grid->IsWithinBounds(u, v)) return;
    // Cells outside every block keep their colour.
    const ExpansionBlock* block = expansions->GetBlockForIndex(u, v);
    if (block == nullptr) return;
    GridElement& element = (*grid)(u, v);
    const engine::Color color = GetColorForElement(element, *block);
    element.SetColor(color);
    if (GridOverlay* overlay = _overlay.Get()) overlay->SetColor(GridIndex(u, v), color);
}

void GridColorManager::RecolourFootprint(GridTile* tile) {
    if (tile == nullptr) return;
    const GridIndex anchor = tile->Index();
    const GridSize size = tile->Size();
    // The index is the footprint's lowest corner: (3, 5) with size 2 by 3 covers u 3 to 4 and v 5
    // to 7.
    for (std::int32_t v = anchor.v; v < anchor.v + size.v; ++v)
        for (std::int32_t u = anchor.u; u < anchor.u + size.u; ++u) RecolourCell(u, v);
}

void GridColorManager::RecolourBlock(ExpansionBlock& block) {
    for (std::int32_t v = block.Origin().v; v < block.Origin().v + block.Size().v; ++v)
        for (std::int32_t u = block.Origin().u; u < block.Origin().u + block.Size().u; ++u) RecolourCell(u, v);
}

// The order of the rules matters. Hidden tiles come first, then build mode, which returns in
// either case and so keeps blocks for sale out of sight, and only then the ordinary view.
engine::Color GridColorManager::GetColorForElement(const GridElement& element, const ExpansionBlock& block) const {
    const GridTile* tile = element.Tile();
    const SurfaceType surface = element.Type();
    const std::int32_t u = element.Index().u, v = element.Index().v;
    // Roads are left out and fall through to the rules below, where their cells become transparent
    // like other occupied ones.
    if (_tilesHidden && tile != nullptr && dynamic_cast<const Road*>(tile) == nullptr && block.Unlocked()) {
        return OccupiedElementColor;
    }
    if (_buildableTileType != SurfaceType::None) {
        // AnyTypeOfLand accepts whatever surface IsLand accepts; any other need is met only by the
        // same surface.
        const bool fits = (_buildableTileType == SurfaceType::AnyTypeOfLand && EnumExtensions::IsLand(surface)) ||
                          surface == _buildableTileType;
        if (tile != nullptr || !fits || !block.Unlocked()) return TransparentColor;
        return BuildableElementTypeColor(surface) * BuildableTileColor;
    }
    if (block.Unlocked()) {
        if (tile != nullptr || surface == SurfaceType::None) return TransparentColor;
        // Neighbours along u or v differ in parity: (2, 3) sums to 5 and gets alpha 0.15, (2, 4)
        // sums to 6 and gets 0.2.
        return (u + v) % 2 != 0 ? AvailableTileOddColor : AvailableTileEvenColor;
    }
    if (!block.CanUnlock() || surface == SurfaceType::None) return TransparentColor;
    // The parity comes from the block and not the cell, so one multiplier covers the whole block:
    // an even sum gives alpha 0.25, an odd one 0.4.
    return ElementTypeColor(surface) * ((block.U() + block.V()) % 2 == 0 ? AvailableExpansionEvenColor
                                                                          : AvailableExpansionOddColor);
}

}  // namespace kor
