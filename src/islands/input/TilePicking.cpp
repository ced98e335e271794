/*
 * Keeps one pick object per tile in a map and carries pointer events from a pick back to its tile.
 * Initialize fills the map and then follows the grid's added and removed tiles; until it has run,
 * PickAt finds nothing. PickAt goes from a world point to a cell, a tile and that tile's pick,
 * while TileAt goes the other way through the TilePick component. FollowClicks is a separate step
 * that routes the input's events, and OnDestroy undoes the subscriptions of both.
 */
#include "islands/input/TilePicking.h"

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/PointerEventData.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/input/IslandInput.h"
#include "islands/tiles/GridTile.h"

namespace kor {

namespace {

// On the pick's object: which tile it stands for.
class TilePick : public engine::Component {
public:
    explicit TilePick(GridTile* tile) : Tile(tile) { SetReceivesFrameCalls(false); }
    engine::Handle<GridTile> Tile;
};

}  // namespace

void TilePicking::Initialize(IsometricGrid& grid) {
    _grid = &grid;
    // Tiles placed before this call raise no event here, so they are added by hand. The grid
    // handle must already be set, because OnTileAdded returns without it.
    for (const auto& [index, tile] : grid.Tiles()) OnTileAdded(tile);
    grid.GridTileAddedEvent += Callback<void(GridTile*)>::Bind(this, &TilePicking::OnTileAdded);
    grid.GridTileRemovedEvent += Callback<void(GridTile*)>::Bind(this, &TilePicking::OnTileRemoved);
}

namespace {
using PointerHandler = Callback<void(engine::PointerEventData&)>;
}

void TilePicking::FollowClicks(IslandInput& input) {
    _input = &input;
    input.PointerClickEvent += PointerHandler::Bind(this, &TilePicking::OnClick);
    input.PointerDownEvent += PointerHandler::Bind(this, &TilePicking::OnDown);
    input.PointerUpEvent += PointerHandler::Bind(this, &TilePicking::OnUp);
}

// Tries the press's raw object first and the object of the press raycast second, so the tile is
// the one where the press began, not the one now under the pointer.
GridTile* TilePicking::PickedTile(const engine::PointerEventData& eventData) {
    GridTile* tile = TileAt(eventData.RawPointerPress.Get());
    if (tile == nullptr) tile = TileAt(eventData.PointerPressRaycast.GetGameObject());
    return tile;
}

void TilePicking::OnClick(engine::PointerEventData& eventData) {
    GridTile* tile = PickedTile(eventData);
    if (tile == nullptr) return;
    engine::ExecuteEvents::Execute<engine::IPointerClickHandler>(&tile->GetGameObject(), eventData,
                                                                 &engine::IPointerClickHandler::OnPointerClick);
}

void TilePicking::OnDown(engine::PointerEventData& eventData) {
    GridTile* tile = PickedTile(eventData);
    // Stored even when it is null: a press beside the tiles then replaces an earlier one, and its
    // release reaches no tile.
    _pressed = tile;
    if (tile == nullptr) return;
    engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(&tile->GetGameObject(), eventData,
                                                                &engine::IPointerDownHandler::OnPointerDown);
}

void TilePicking::OnUp(engine::PointerEventData& eventData) {
    GridTile* tile = _pressed.Get();
    // Forgotten before the handler runs, so a second release without a new press is ignored.
    _pressed = nullptr;
    if (tile == nullptr) return;
    engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(&tile->GetGameObject(), eventData,
                                                              &engine::IPointerUpHandler::OnPointerUp);
}

void TilePicking::OnDestroy() {
    // The input or the grid may be gone before this component, hence the tests. Each removal binds
    // the same object and method as its subscription.
    if (IslandInput* input = _input.Get()) {
        input->PointerClickEvent -= PointerHandler::Bind(this, &TilePicking::OnClick);
        input->PointerDownEvent -= PointerHandler::Bind(this, &TilePicking::OnDown);
        input->PointerUpEvent -= PointerHandler::Bind(this, &TilePicking::OnUp);
    }
    if (IsometricGrid* grid = _grid.Get()) {
        grid->GridTileAddedEvent -= Callback<void(GridTile*)>::Bind(this, &TilePicking::OnTileAdded);
        grid->GridTileRemovedEvent -= Callback<void(GridTile*)>::Bind(this, &TilePicking::OnTileRemoved);
    }
}

engine::GameObject* TilePicking::PickAt(engine::Vector3 worldPoint) const {
    const IsometricGrid* grid = _grid.Get();
    if (grid == nullptr) return nullptr;
    const GridPoint point = grid->GetGridPointForWorldPosition(worldPoint);
    // The range is tested before the cast, which cuts towards zero: a U of -0.5 would otherwise
    // become 0 and pick a tile from outside the grid. Written as a negated "inside" test, it also
    // turns NaN away.
    if (!(point.U >= 0 && point.V >= 0 && point.U < static_cast<float>(grid->Size().u) &&
          point.V < static_cast<float>(grid->Size().v))) {
        return nullptr;
    }
    const GridIndex cell(static_cast<std::int32_t>(point.U), static_cast<std::int32_t>(point.V));
    const TileRecord* record = grid->Model().RecordAt(cell);
    if (record == nullptr) return nullptr;
    const GridTile* tile = grid->TileOf(*record);
    // A null tile is simply not found, since OnTileAdded never stores one.
    const auto it = _picks.find(tile);
    return it != _picks.end() ? it->second.Get() : nullptr;
}

GridTile* TilePicking::TileAt(const engine::GameObject* hit) {
    if (hit == nullptr) return nullptr;
    const auto* pick = hit->GetComponent<TilePick>();
    return pick != nullptr ? pick->Tile.Get() : nullptr;
}

void TilePicking::OnTileAdded(GridTile* tile) {
    IsometricGrid* grid = _grid.Get();
    // A tile that already has a pick keeps it, so adding a tile twice does not leave a second
    // object behind.
    if (tile == nullptr || grid == nullptr || _picks.contains(tile)) return;
    // Under the grid's object, on the layer the island's raycaster finds tiles on.
    engine::GameObject& pick = engine::GameObject::Create("Pick", grid->GetTransform());
    pick.SetLayer(engine::LayerMask::NameToLayer(IslandInput::GridObjectsLayerName));
    // Nearer to the camera than the island's surface, so a tap on a tile hits the tile first.
    pick.GetTransform().SetLocalPosition({0, 0, -1});
    pick.AddComponent<TilePick>(tile);
    _picks[tile] = &pick;
}

void TilePicking::OnTileRemoved(GridTile* tile) {
    auto it = _picks.find(tile);
    if (it == _picks.end()) return;
    if (engine::GameObject* pick = it->second.Get()) engine::Object::Destroy(*pick);
    // Erased even if the pick object is already gone: the key is an address, and a later tile at
    // the same address would otherwise be taken for one that has its pick.
    _picks.erase(it);
}

}  // namespace kor
