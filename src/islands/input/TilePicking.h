// Makes the island's tiles pickable by taps: every tile on the grid gets a pick object on the
// "GridObjects" layer under the grid, and the island's raycaster (IslandRaycaster) finds the pick of
// the tile holding the cell under the pointer (PickAt: a cell lookup in the city model, no collider
// per tile), so a tap on a tile reaches the island input with the tile's pick as the hit (TileAt)
// while a tap elsewhere hits the island's surface. Switching tile interaction off masks that layer.
#pragma once

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class PointerEventData;
}

namespace kor {

class GridTile;
class IslandInput;
class IsometricGrid;

class TilePicking : public engine::Component {
public:
    TilePicking() { SetReceivesFrameCalls(false); }

    // Picks for the grid's tiles now and for every tile added later (the grid is a component of the
    // island).
    void Initialize(IsometricGrid& grid);
    // Hands every tap of the island input that hit a tile's pick on to that one tile's click
    // handlers (a building, a buy sign, a chest), and a press on a pick to its pointer-down
    // handlers, whose release then reaches that same tile's pointer-up handlers wherever it happens
    // (the input is a component of the island). Only the picked tile hears a tap, however many
    // tiles the island has.
    void FollowClicks(IslandInput& input);
    // The tile a pick belongs to, or none (the hit was not a tile's pick).
    static GridTile* TileAt(const engine::GameObject* hit);
    // The pick of the tile standing on the cell under a world point (the grid's plane), or none: off
    // the grid, a free cell, or a tile that has no pick.
    engine::GameObject* PickAt(engine::Vector3 worldPoint) const;
    std::size_t Picks() const { return _picks.size(); }

protected:
    void OnDestroy() override;

private:
    void OnClick(engine::PointerEventData& eventData);
    void OnDown(engine::PointerEventData& eventData);
    void OnUp(engine::PointerEventData& eventData);
    static GridTile* PickedTile(const engine::PointerEventData& eventData);
    void OnTileAdded(GridTile* tile);
    void OnTileRemoved(GridTile* tile);

    engine::Handle<IsometricGrid> _grid;
    engine::Handle<IslandInput> _input;
    engine::Handle<GridTile> _pressed;  // the tile the pointer went down on, until it is up
    std::unordered_map<const GridTile*, engine::Handle<engine::GameObject>> _picks;
};

}  // namespace kor
