// A car, boat or pedestrian wandering over the roads of its kind: placed half-way along a U-turn on
// a random road cell, it picks at every cell one of the open sides (never the way back unless the
// cell is a dead end) and follows that turn's path of waypoints through the cell. When the road
// ahead ends it fades out. At most 300 seconds of movement are made up at once after the game was
// away.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/config/tiles/GridIndex.h"
#include "islands/Direction.h"
#include "islands/agents/GridAgent.h"
#include "islands/agents/RoadAgentPath.h"
#include "islands/roads/RoadType.h"

namespace kor {

class GridTile;
class OverlayManager;
class Road;

class RoadAgent : public GridAgent {
public:
    static constexpr double MaxCatchUpSeconds = 300.0;

    // Template data: the range of the speed, in cell units per game second.
    void SetSpeedRange(float minSpeed, float maxSpeed) {
        _minSpeed = minSpeed;
        _maxSpeed = maxSpeed;
    }

    // Keeps the overlay manager (not owned; may be null) and the kind, picks a speed in the range
    // (both ends included), then InitializeGridAgent.
    void Initialize(IsometricGrid& isometricGrid, Timing& timing, OverlayManager* overlayManager,
                    kor::RoadType roadType);

    kor::RoadType RoadType() const { return _roadType; }
    void SetRoadType(kor::RoadType roadType) { _roadType = roadType; }
    Direction OriginDirection() const { return _originDirection; }
    Direction TargetDirection() const { return _targetDirection; }
    GridIndex OriginIndex() const { return _originIndex; }
    const RoadAgentPath* Path() const { return _path ? &*_path : nullptr; }
    float AmountTraveledInTile() const { return _amountTraveledInTile; }

    // Up to the four sides of a cell, held in place: every agent asks for them at each cell it
    // enters, and a spawning agent for every road of the island, so they cost no allocation.
    class Directions {
    public:
        void push_back(Direction direction) { _sides[_count++] = direction; }
        void Remove(Direction direction);
        std::size_t size() const { return _count; }
        bool empty() const { return _count == 0; }
        Direction operator[](std::size_t at) const { return _sides[at]; }
        const Direction* begin() const { return _sides.data(); }
        const Direction* end() const { return _sides.data() + _count; }

    private:
        std::array<Direction, 4> _sides{};
        std::size_t _count = 0;
    };

    // The tile is a road sharing a kind with the agent's.
    bool CanMoveOn(const GridTile* tile) const;
    // The sides of a cell the agent may leave by, in the order NE, SE, SW, NW; the way back (the
    // opposite of the current target) is dropped while another side is open.
    Directions PossibleDirections(GridIndex index) const { return PossibleDirections(index, _targetDirection); }
    // The same with `heading` as the current target.
    Directions PossibleDirections(GridIndex index, Direction heading) const;

    // Adds 1 unless the agent leaves towards NE or SE.
    std::int32_t GetSortingOrder() const override;

protected:
    // By value: a path is a reference to its table entry and a few numbers, made at every cell.
    virtual RoadAgentPath CreatePath(Direction originDirection, Direction targetDirection,
                                     GridIndex originIndex) const = 0;
    // Whether the agent shows on a road (boats hide under bridges); true by default.
    virtual bool VisibleOnRoad(const Road* road) const {
        (void)road;
        return true;
    }

    void SetInitialPosition() override;
    void UpdateGridPositionAndAngle(double deltaTime) override;

private:
    bool GoToNextCell();

    float _minSpeed = 1, _maxSpeed = 1;
    OverlayManager* _overlayManager = nullptr;  // not owned
    Direction _originDirection = Direction::None;
    Direction _targetDirection = Direction::None;
    GridIndex _originIndex;
    std::optional<RoadAgentPath> _path;
    float _amountTraveledInTile = 0;
    kor::RoadType _roadType = kor::RoadType::None;
};

}  // namespace kor
