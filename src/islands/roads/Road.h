// A road tile: a cell of road, path or river, or a crossing of two of them (a bridge, a road over a
// path). Its kind comes with its template and never changes while it stands. It draws itself by its
// neighbours: every neighbouring road of a kind in its interaction mask sets its direction's bit in
// a four-bit index, and the index picks one of sixteen pictures (and, where the kind has one, a
// foreground picture drawn in front of the traffic, such as a bridge's railing). The road builder
// draws a road not yet built, or one marked for removal, with the shared greyscale-tint material: the
// same pictures in grey, which the tile's colour then tints.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "islands/Direction.h"
#include "islands/roads/RoadType.h"
#include "islands/tiles/GridTile.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kor {

class Road : public GridTile {
public:
    using Sprites = std::vector<const engine::Sprite*>;

    explicit Road(kor::RoadType roadType = kor::RoadType::None) : _roadType(roadType), _interactionMask(roadType) {}

    kor::RoadType RoadType() const { return _roadType; }
    kor::RoadType InteractionMask() const { return _interactionMask; }

    // Template data: the kinds this road joins with, its sixteen pictures by neighbour index, and its
    // foreground renderer (a part of the same tile; not owned) with pictures indexed the same way
    // (entries may be null).
    void SetInteractionMask(kor::RoadType mask) { _interactionMask = mask; }
    void SetSprites(Sprites sprites) { _sprites = std::move(sprites); }
    void SetForeground(engine::SpriteRenderer* renderer, Sprites sprites) {
        _foregroundRenderer = renderer;
        _foregroundSprites = std::move(sprites);
    }

    // Exactly Road, Path or River: a single kind of traffic. The crossings (RoadOverPath,
    // RoadOverWater, PathOverWater), None and Any are not.
    bool IsNormalRoad() const {
        return _roadType == kor::RoadType::Road || _roadType == kor::RoadType::Path ||
               _roadType == kor::RoadType::River;
    }

    // 1 for a normal road, 2 for a crossing.
    std::int32_t StatisticsRoadUnits() const override { return IsNormalRoad() ? 1 : 2; }

    // Stores, per direction given, the tile when it is a road and nothing otherwise, then
    // UpdateSprite.
    void UpdateNeighbours(const std::vector<std::pair<Direction, GridTile*>>& neighbours);
    // Recomputes the neighbour index and shows its pictures. A foreground picture is cleared when
    // the new index has none, so a railing never stays behind on a piece that has no bridge there.
    void UpdateSprite();
    std::int32_t SpriteIndex() const { return _spriteIndex; }
    // The stored road in a direction (NE, SE, SW or NW), or none.
    Road* Neighbour(Direction direction) const;

    // Some stored neighbour is a placed road (status Created) sharing a kind with `ofType`: previews
    // never count.
    bool HasNeighbour(kor::RoadType ofType) const;
    // `road` is present and its kind shares a kind with this road's mask (one-sided).
    bool InteractsWithRoad(const Road* road) const;

    engine::SpriteRenderer* ForegroundRenderer() const { return _foregroundRenderer; }

private:
    static std::size_t Slot(Direction direction);

    kor::RoadType _roadType;
    kor::RoadType _interactionMask;
    Sprites _sprites;
    engine::SpriteRenderer* _foregroundRenderer = nullptr;  // a part of this tile; not owned
    Sprites _foregroundSprites;
    std::int32_t _spriteIndex = 0;
    // NE, SE, SW, NW: weak, since a neighbour may leave the grid before this road hears of it.
    std::array<engine::Handle<Road>, 4> _neighbours;
};

}  // namespace kor
