/*
 * Turns a pair of directions into a list of waypoints and reads positions and headings off it by
 * distance travelled. The constructor chooses a table by the kind of turn and an entry by the side
 * of leaving, and from then on only points at that entry, so the tables must outlive the path.
 * ComputeDistances has to have run on an entry before a path is made from it, because the
 * constructor copies the total from the last waypoint.
 */
#include "islands/agents/RoadAgentPath.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "islands/GridEnumExtensions.h"

namespace kor {

namespace {
// Order of the lists in a table; NW and any value that is not a single side share the last slot.
std::size_t Slot(Direction direction) {
    switch (direction) {
        case Direction::NE: return 0;
        case Direction::SE: return 1;
        case Direction::SW: return 2;
        default: return 3;
    }
}
}  // namespace

RoadAgentPath::Kind RoadAgentPath::KindFor(Direction origin, Direction target) {
    if (origin == Direction::None || origin == target) return Kind::Straight;
    const bool single = origin == Direction::NE || origin == Direction::SE || origin == Direction::SW ||
                        origin == Direction::NW;
    // An agent that came in heading NE and leaves towards SW reverses, so NE with SW is a U-turn,
    // while NE with NE was already taken as straight above.
    if (single && GridEnumExtensions::Opposite(origin) == target) return Kind::UTurn;
    if (single && GridEnumExtensions::Next(origin) == target) return Kind::InnerTurn;
    if (single && GridEnumExtensions::Previous(origin) == target) return Kind::OuterTurn;
    engine::Log::Warning("Unknown path direction '" + ToString(target) + "' - Will use straight path.");
    return Kind::Straight;
}

void RoadAgentPath::ComputeDistances(Waypoints& waypoints) {
    float total = 0;
    // The first waypoint keeps its zeros. Points at 0, 0.3 and 0.5 along a line get deltas 0, 0.3,
    // 0.2 and totals 0, 0.3, 0.5.
    for (std::size_t i = 1; i < waypoints.size(); ++i) {
        waypoints[i].DeltaDistance = waypoints[i - 1].Point.DistanceTo(waypoints[i].Point);
        total += waypoints[i].DeltaDistance;
        waypoints[i].TotalDistance = total;
    }
}

RoadAgentPath::RoadAgentPath(const Tables& tables, Direction originDirection, Direction targetDirection,
                             GridIndex tileOrigin)
    : _tileOrigin(tileOrigin), _originDirection(originDirection), _targetDirection(targetDirection) {
    const Table* table = &tables.Straight;
    switch (KindFor(originDirection, targetDirection)) {
        case Kind::Straight: table = &tables.Straight; break;
        case Kind::UTurn: table = &tables.UTurn; break;
        case Kind::InnerTurn: table = &tables.InnerTurn; break;
        case Kind::OuterTurn: table = &tables.OuterTurn; break;
    }
    _waypoints = &(*table)[Slot(targetDirection)];
    _totalDistance = _waypoints->empty() ? 0.0f : _waypoints->back().TotalDistance;
}

std::size_t RoadAgentPath::WaypointIndexAt(float distance) const {
    const Waypoints& points = *_waypoints;
    // The comparison is strict, so a distance exactly on a waypoint belongs to the segment
    // starting there. A negative distance gives 0, one at or past the end gives the last waypoint.
    for (std::size_t k = 1; k < points.size(); ++k)
        if (distance < points[k].TotalDistance) return k - 1;
    return points.empty() ? 0 : points.size() - 1;
}

GridPoint RoadAgentPath::PositionAt(float distance) const {
    const Waypoints& points = *_waypoints;
    if (points.empty()) return GridPoint(_tileOrigin);
    const std::size_t index = WaypointIndexAt(distance);
    const Waypoint& a = points[index];
    const Waypoint& b = points[std::min(index + 1, points.size() - 1)];
    // The segment's length is stored on its end point b. With a at 0.3 and b 0.2 further, a
    // distance of 0.4 gives 0.5. Coinciding waypoints have length 0 and must not be divided by; at
    // the last waypoint a and b are the same point, so the fraction has no effect.
    const float fraction = b.DeltaDistance > 0 ? std::clamp((distance - a.TotalDistance) / b.DeltaDistance, 0.0f, 1.0f) : 0.0f;
    return GridPoint::Lerp(a.Point, b.Point, fraction) + _tileOrigin;
}

float RoadAgentPath::RotationAt(float distance) const {
    const Waypoints& points = *_waypoints;
    return points.empty() ? 0.0f : points[WaypointIndexAt(distance)].Rotation;
}

}  // namespace kor
