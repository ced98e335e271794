/*
 * Drives an agent from cell to cell over tiles that carry its road type, choosing a random way on
 * at each cell. Within a cell it follows a path made by the subclass's CreatePath, and the
 * distance travelled along it gives both position and heading. UpdateGridPositionAndAngle spends
 * the distance of each update and calls GoToNextCell at the end of a path. An agent with no
 * starting cell or no way on removes itself.
 */
#include "islands/agents/RoadAgent.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/GridEnumExtensions.h"
#include "islands/grid/GridNeighbour.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/roads/Road.h"

namespace kor {

namespace {
constexpr Direction Sides[]{Direction::NE, Direction::SE, Direction::SW, Direction::NW};
}

void RoadAgent::Initialize(IsometricGrid& isometricGrid, Timing& timing, OverlayManager* overlayManager,
                           kor::RoadType roadType) {
    _overlayManager = overlayManager;
    // Must be set before InitializeGridAgent, which looks for a starting cell by this type.
    _roadType = roadType;
    // Drawn once for the agent's life; an equal or reversed range gives the minimum.
    SetSpeed(_minSpeed >= _maxSpeed ? _minSpeed : engine::Random::Range(_minSpeed, _maxSpeed));
    InitializeGridAgent(isometricGrid, timing);
}

bool RoadAgent::CanMoveOn(const GridTile* tile) const {
    // A null tile and a tile that is no road both give null here, so neither can be entered.
    const auto* road = dynamic_cast<const Road*>(tile);
    return road != nullptr && GridEnumExtensions::Contains(road->RoadType(), _roadType);
}

// Closes the gap in place and keeps the order of the rest; a direction not in the list changes
// nothing.
void RoadAgent::Directions::Remove(Direction direction) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i)
        if (_sides[i] != direction) _sides[kept++] = _sides[i];
    _count = kept;
}

RoadAgent::Directions RoadAgent::PossibleDirections(GridIndex index, Direction heading) const {
    Directions directions;
    if (_isometricGrid == nullptr || !CanMoveOn(_isometricGrid->GetTileAt(index))) return directions;
    for (Direction side : Sides)
        if (CanMoveOn(_isometricGrid->GetTileAt(GetNeighbour(index, side)))) directions.push_back(side);
    // The way back is dropped only when there is another. Heading NE into a cell open to NE, SE
    // and SW leaves NE and SE, while a dead end open only to SW keeps it and the agent turns
    // round.
    if (directions.size() > 1) directions.Remove(GridEnumExtensions::Opposite(heading));
    return directions;
}

std::int32_t RoadAgent::GetSortingOrder() const {
    const bool frontWards = GridEnumExtensions::Contains(_targetDirection, Direction::NE) ||
                            GridEnumExtensions::Contains(_targetDirection, Direction::SE);
    // At a base order of 40, an agent bound for SW or NW gets 41 and one bound for NE or SE stays
    // at 40, so opposite lanes in a cell do not tie.
    return GridAgent::GetSortingOrder() + (frontWards ? 0 : 1);
}

void RoadAgent::SetInitialPosition() {
    GridTile* tile = nullptr;
    if (_isometricGrid != nullptr) {
        // Asking for a way out as well as a fitting tile ensures that the draw from the directions
        // below has something to pick.
        tile = _isometricGrid->FindRandomGridTile(
            [this](const GridTile& candidate) { return CanMoveOn(&candidate) && !PossibleDirections(candidate.Index()).empty(); });
    }
    // _path stays empty here, so later updates leave the agent where it is while it fades.
    if (tile == nullptr) {
        _gridPosition = GridPoint(1, 1);
        _angle = 0;
        UpdatePositionFromGrid();
        Remove();
        return;
    }
    _originIndex = tile->Index();
    const Directions directions = PossibleDirections(_originIndex);
    _targetDirection = directions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(directions.size())))];
    _originDirection = GridEnumExtensions::Opposite(_targetDirection);
    _path.emplace(CreatePath(_originDirection, _targetDirection, _originIndex));
    _amountTraveledInTile = 0.5f;
    _gridPosition = _path->PositionAt(_amountTraveledInTile);
    _angle = _path->RotationAt(_amountTraveledInTile);
    UpdatePositionFromGrid();
}

void RoadAgent::UpdateGridPositionAndAngle(double deltaTime) {
    if (!_path) return;
    // Time beyond MaxCatchUpSeconds is dropped, which limits how many cells one update can cross
    // after a long pause.
    double distance = std::min(MaxCatchUpSeconds, deltaTime) * static_cast<double>(Speed()) + _amountTraveledInTile;
    while (distance > 0) {
        const double total = _path->TotalDistance();
        if (distance < total) {
            _amountTraveledInTile = static_cast<float>(distance);
            _gridPosition = _path->PositionAt(_amountTraveledInTile);
            _angle = _path->RotationAt(_amountTraveledInTile);
            return;
        }
        // The rest carries over: on a path of length 1, a distance of 1.2 puts the agent 0.2 into
        // the next cell. A rest of exactly 0 ends the loop at the start point GoToNextCell has
        // set.
        distance -= total;
        if (!GoToNextCell()) {
            Remove();
            return;
        }
    }
}

bool RoadAgent::GoToNextCell() {
    const GridIndex next = GetNeighbour(_originIndex, _targetDirection);
    // The way back is judged against the heading of entry, which the target still holds here.
    const Directions directions = PossibleDirections(next);
    // Checked before any field changes, so an agent that cannot go on keeps its present cell and
    // path.
    if (directions.empty()) return false;
    _originIndex = next;
    // Saves the heading of entry before the draw below overwrites it.
    _originDirection = _targetDirection;
    _targetDirection = directions[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(directions.size())))];
    _path.emplace(CreatePath(_originDirection, _targetDirection, _originIndex));
    _amountTraveledInTile = 0;
    _gridPosition = _path->PositionAt(0);
    _angle = _path->RotationAt(0);
    // Visibility depends on the cell alone, so it is renewed on entry and not on every step.
    if (engine::SpriteRenderer* renderer = SpriteRenderer())
        renderer->SetEnabled(VisibleOnRoad(dynamic_cast<const Road*>(_isometricGrid->GetTileAt(next))));
    return true;
}

}  // namespace kor
