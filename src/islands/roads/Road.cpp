/*
 * Keeps a road's picture in step with the roads around it. UpdateNeighbours stores the four sides
 * as weak handles and ends in UpdateSprite, which works from the stored handles alone; a change
 * next door shows only once someone passes the neighbours in again.
 */
#include "islands/roads/Road.h"

#include "engine/render/SpriteRenderer.h"
#include "islands/GridEnumExtensions.h"
#include "islands/tiles/GridTileSpriteRenderer.h"

namespace kor {

// Every direction other than the first three lands in slot 3, so callers must rule out those that
// are not one of the four sides, as Neighbour does.
std::size_t Road::Slot(Direction direction) {
    switch (direction) {
        case Direction::NE: return 0;
        case Direction::SE: return 1;
        case Direction::SW: return 2;
        default: return 3;
    }
}

// Only the directions in the list are overwritten; a side left out keeps its earlier road.
void Road::UpdateNeighbours(const std::vector<std::pair<Direction, GridTile*>>& neighbours) {
    for (const auto& [direction, tile] : neighbours) {
        const std::size_t slot = Slot(direction);
        _neighbours[slot] = engine::Handle<Road>(dynamic_cast<Road*>(tile));
    }
    UpdateSprite();
}

Road* Road::Neighbour(Direction direction) const {
    if (direction != Direction::NE && direction != Direction::SE && direction != Direction::SW &&
        direction != Direction::NW)
        return nullptr;
    return _neighbours[Slot(direction)].Get();
}

void Road::UpdateSprite() {
    std::int32_t index = 0;
    constexpr std::array<Direction, 4> order{Direction::NE, Direction::SE, Direction::SW, Direction::NW};
    // The bit is the direction's own enum value, so the order of the pictures follows the enum and
    // not the slots.
    for (std::size_t slot = 0; slot < order.size(); ++slot)
        if (InteractsWithRoad(_neighbours[slot].Get())) index |= static_cast<std::int32_t>(order[slot]);
    _spriteIndex = index;
    const auto at = static_cast<std::size_t>(index);
    // An index beyond the list gives null, which lets a kind without foreground pictures clear its
    // renderer.
    auto pick = [at](const Sprites& pictures) { return at < pictures.size() ? pictures[at] : nullptr; };
    const engine::Sprite* main = pick(_sprites);
    if (_foregroundRenderer != nullptr) _foregroundRenderer->SetSprite(pick(_foregroundSprites));
    if (GridTileSpriteRenderer* set = GetGridTileSpriteRenderer(); set != nullptr && set->SpriteRenderer() != nullptr)
        set->SpriteRenderer()->SetSprite(main);
}

bool Road::HasNeighbour(kor::RoadType ofType) const {
    for (const engine::Handle<Road>& handle : _neighbours) {
        const Road* road = handle.Get();
        if (road != nullptr && GridEnumExtensions::Contains(road->RoadType(), ofType) &&
            road->Status() == GridTileStatus::Created)
            return true;
    }
    return false;
}

bool Road::InteractsWithRoad(const Road* road) const {
    return road != nullptr && GridEnumExtensions::Contains(road->RoadType(), _interactionMask);
}

}  // namespace kor
