// A moving agent placed by a point of the island's grid and depth-sorted by it among the tiles.
#pragma once

#include <cstdint>

#include "foundation/config/tiles/GridPoint.h"
#include "islands/agents/MovingSpriteAgent.h"

namespace kor {

class IsometricGrid;

class GridAgent : public MovingSpriteAgent {
public:
    // Keeps the grid (not owned; the agent is a child of its object), then InitializeMovingAgent.
    void InitializeGridAgent(IsometricGrid& isometricGrid, Timing& timing);

    GridPoint GridPosition() const { return _gridPosition; }
    IsometricGrid* Grid() const { return _isometricGrid; }

    // (whole u + whole v - 1) * 10.
    virtual std::int32_t GetSortingOrder() const;

protected:
    void UpdatePositionAndAngle(double deltaTime) override;
    void SetSprites(const MovingAgentSprite& sprites) override;
    virtual void UpdateGridPositionAndAngle(double deltaTime) = 0;
    // _position from _gridPosition (in the grid object's plane, z = 0).
    void UpdatePositionFromGrid();

    IsometricGrid* _isometricGrid = nullptr;  // not owned
    GridPoint _gridPosition;
};

}  // namespace kor
