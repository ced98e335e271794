/*
 * Turns a grid point, advanced by the subclass, into the agent's position on each update and into
 * its sorting order whenever a picture is set.
 */
#include "islands/agents/GridAgent.h"

#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/GridTileSpriteRenderer.h"

namespace kor {

void GridAgent::InitializeGridAgent(IsometricGrid& isometricGrid, Timing& timing) {
    _isometricGrid = &isometricGrid;
    // Agents sort among the tiles.
    if (engine::SpriteRenderer* renderer = SpriteRenderer())
        renderer->SetSortingLayerId(engine::SortingLayer::NameToId(GridTileSpriteRenderer::GridObjectsLayer));
    // Comes last because it places the agent at once, and a subclass may need the grid to find its
    // starting cell.
    InitializeMovingAgent(timing);
}

std::int32_t GridAgent::GetSortingOrder() const {
    // Point (3.7, 2.2) gives (3 + 2 - 1) * 10 = 40. The steps of ten leave room for the 1 that
    // RoadAgent may add.
    return (static_cast<std::int32_t>(_gridPosition.U) + static_cast<std::int32_t>(_gridPosition.V) - 1) * 10;
}

void GridAgent::UpdatePositionAndAngle(double deltaTime) {
    UpdateGridPositionAndAngle(deltaTime);
    UpdatePositionFromGrid();
}

void GridAgent::UpdatePositionFromGrid() {
    const engine::Vector2 position = IsometricGrid::PositionForGridPoint(_gridPosition);
    _position = engine::Vector3(position.x, position.y, 0);
}

void GridAgent::SetSprites(const MovingAgentSprite& sprites) {
    MovingSpriteAgent::SetSprites(sprites);
    if (engine::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSortingOrder(GetSortingOrder());
}

}  // namespace kor
