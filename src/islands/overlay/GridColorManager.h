// Decides the colour of every cell of the island's grid overlay from the build mode, the cell's
// surface, its tile and its land block, and writes it through the cell (GridElement::SetColor):
// while a building is placed, the cells where it may stand in their surface's colour; otherwise a
// faint checkerboard on free owned land, and the blocks that can be bought next in their surfaces'
// colours, a checkerboard of whole blocks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "foundation/config/tiles/SurfaceType.h"

namespace kor {

class ExpansionBlock;
class GridElement;
class GridOverlay;
class GridTile;
class IsometricGrid;
class KorExpansions;

class GridColorManager : public engine::Component {
public:
    static constexpr engine::Color TransparentColor{0, 0, 0, 0};
    static constexpr engine::Color DefaultTypeColor{1, 1, 1, 1};
    static constexpr engine::Color BuildableTileColor{1, 1, 1, 0.4f};
    static constexpr engine::Color AvailableTileOddColor{1, 1, 1, 0.15f};
    static constexpr engine::Color AvailableTileEvenColor{1, 1, 1, 0.2f};
    static constexpr engine::Color AvailableExpansionEvenColor{1, 1, 1, 0.25f};
    static constexpr engine::Color AvailableExpansionOddColor{1, 1, 1, 0.4f};
    static constexpr engine::Color OccupiedElementColor{1, 1, 1, 0.5f};

    static engine::Color ElementTypeColor(SurfaceType type);
    static engine::Color BuildableElementTypeColor(SurfaceType type);

    GridColorManager() { SetReceivesFrameCalls(false); }

    // Colours every cell, then follows the grid's tiles and the blocks' unlocks (the collaborators
    // are components of the island).
    void Initialize(IsometricGrid& isometricGrid, KorExpansions& expansions);
    // Where the colours are drawn (a component of the island; none: the cells keep them only).
    void SetOverlay(GridOverlay* overlay) { _overlay = overlay; }

    // Build mode: the surface the building being placed needs (None outside build mode), and
    // whether the build mode hides the tiles.
    void SetBuildableTileType(SurfaceType type);
    void SetTilesHidden(bool hidden);

    void ResetAllColors();
    // The colour of a cell of a block by the rules of the current mode.
    engine::Color GetColorForElement(const GridElement& element, const ExpansionBlock& block) const;

protected:
    void OnDestroy() override;

private:
    void RecolourFootprint(GridTile* tile);
    void RecolourBlock(ExpansionBlock& block);
    void RecolourCell(std::int32_t u, std::int32_t v);

    engine::Handle<IsometricGrid> _isometricGrid;
    engine::Handle<KorExpansions> _expansions;
    engine::Handle<GridOverlay> _overlay;
    SurfaceType _buildableTileType = SurfaceType::None;
    bool _tilesHidden = false;
};

}  // namespace kor
