#include "islands/input/TilePicking.h"

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/events/ExecuteEvents.h"
#include "engine/events/PointerEventData.h"
#include "engine/render/PolygonCollider2D.h"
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
    _pressed = tile;
    if (tile == nullptr) return;
    engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(&tile->GetGameObject(), eventData,
                                                                &engine::IPointerDownHandler::OnPointerDown);
}

void TilePicking::OnUp(engine::PointerEventData& eventData) {
    GridTile* tile = _pressed.Get();
    _pressed = nullptr;
    if (tile == nullptr) return;
    engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(&tile->GetGameObject(), eventData,
                                                              &engine::IPointerUpHandler::OnPointerUp);
}

void TilePicking::OnDestroy() {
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

GridTile* TilePicking::TileAt(const engine::GameObject* hit) {
    if (hit == nullptr) return nullptr;
    const auto* pick = hit->GetComponent<TilePick>();
    return pick != nullptr ? pick->Tile.Get() : nullptr;
}

void TilePicking::OnTileAdded(GridTile* tile) {
    IsometricGrid* grid = _grid.Get();
    if (tile == nullptr || grid == nullptr || _picks.contains(tile)) return;
    const GridIndex at = tile->Index();
    const GridSize size = tile->Size();
    const auto corner = [](float u, float v) { return IsometricGrid::PositionForGridPoint(GridPoint(u, v)); };
    // Under the grid's object, so the footprint's corners are the grid's own positions.
    engine::GameObject& pick = engine::GameObject::Create("Pick", grid->GetTransform());
    pick.SetLayer(engine::LayerMask::NameToLayer(IslandInput::GridObjectsLayerName));
    // Nearer to the camera than the island's surface, so a tap on a tile hits the tile first.
    pick.GetTransform().SetLocalPosition({0, 0, -1});
    auto& collider = pick.AddComponent<engine::PolygonCollider2D>();
    // A tile stands on the cells from its index back by its size (index - size + 1 up to the index).
    const auto u = static_cast<float>(at.u + 1), v = static_cast<float>(at.v + 1);
    const auto w = static_cast<float>(size.u), h = static_cast<float>(size.v);
    collider.SetPoints({corner(u - w, v - h), corner(u, v - h), corner(u, v), corner(u - w, v)});
    pick.AddComponent<TilePick>(tile);
    _picks[tile] = &pick;
}

void TilePicking::OnTileRemoved(GridTile* tile) {
    auto it = _picks.find(tile);
    if (it == _picks.end()) return;
    if (engine::GameObject* pick = it->second.Get()) engine::Object::Destroy(*pick);
    _picks.erase(it);
}

}  // namespace kor
