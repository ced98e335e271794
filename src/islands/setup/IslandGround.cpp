#include "islands/setup/IslandGround.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/grid/GridNeighbour.h"
#include "islands/grid/IsometricGrid.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

namespace {

std::string LowerName(SurfaceType type) {
    std::string name = ToString(type);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// None counts as water here, so land beside an empty cell gets a shore and not an edge.
bool IsLand(SurfaceType type) { return type != SurfaceType::None && type != SurfaceType::Water; }

}  // namespace

void IslandGround::RegisterSortingLayers() {
    engine::SortingLayer::SetLayers({std::string(GroundLayer), "Default", "GridObjects", "BuildingPreview", "Weather"});
}

std::vector<std::string> IslandGround::PicturesOf(const IslandSetup& layout, std::int32_t u, std::int32_t v) {
    const GridSize size = layout.Size();
    // The layout checks just the flat position: without this test, (size.u, 0) would read the cell
    // (0, 1).
    if (u < 0 || v < 0 || u >= size.u || v >= size.v) return {};
    const SurfaceType surface = layout(u, v);
    if (surface == SurfaceType::None) return {"surfaces/water_deep"};
    const std::string name = LowerName(surface);
    // One of the surface's four looks, fixed per cell, so large stretches of one ground do not repeat.
    const std::uint32_t look = static_cast<std::uint32_t>(GridIndex(u, v).GetHashCode()) * 2654435761u >> 30;
    // The shift leaves the top two bits, 0 to 3: look 0 is the plain name, look 2 ends in "_v2".
    std::vector<std::string> pictures{"surfaces/" + name + (look == 0 ? "" : "_v" + std::to_string(look))};
    if (!IsLand(surface)) return pictures;
    // The mask bits of the neighbours: NE (v + 1) 1, SE (u - 1) 2, SW (v - 1) 4, NW (u + 1) 8.
    int edge = 0, shore = 0;
    const GridIndex cell(u, v);
    for (Direction direction : {Direction::NE, Direction::SE, Direction::SW, Direction::NW}) {
        const GridIndex next = GetNeighbour(cell, direction);
        const int bit = static_cast<int>(direction);
        if (next.u < 0 || next.v < 0 || next.u >= size.u || next.v >= size.v) {
            shore |= bit;
            continue;
        }
        const SurfaceType other = layout(next.u, next.v);
        if (!IsLand(other)) shore |= bit;
        else if (other != surface) edge |= bit;
    }
    // A neighbour sets a bit in one mask at most. Other land to the NE and water to the SW give
    // "_edge_1" and "_shore_4".
    if (edge != 0) pictures.push_back("surfaces/" + name + "_edge_" + std::to_string(edge));
    if (shore != 0) pictures.push_back("surfaces/" + name + "_shore_" + std::to_string(shore));
    return pictures;
}

bool IslandGround::CoversRect(const IslandSetup& layout, const engine::Rect& rect) {
    // Steps of a quarter of a cell's width and height: every diamond of a cell holds a sample, so no
    // water cell inside the rectangle goes unseen.
    constexpr float StepX = IsometricGrid::ElementSize.x / 4, StepY = IsometricGrid::ElementSize.y / 4;
    const GridSize size = layout.Size();
    const auto columns = static_cast<int>(std::ceil(rect.width / StepX)), rows = static_cast<int>(std::ceil(rect.height / StepY));
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            const float x = std::min(rect.XMin() + static_cast<float>(i) * StepX, rect.XMax());
            const float y = std::min(rect.YMin() + static_cast<float>(j) * StepY, rect.YMax());
            const GridPoint point = IsometricGrid::GridPointForPosition({x, y});
            const double u = std::floor(point.U), v = std::floor(point.V);
            if (u < 0 || v < 0 || u >= size.u || v >= size.v) return false;
            if (!IsLand(layout(static_cast<std::int32_t>(u), static_cast<std::int32_t>(v)))) return false;
        }
    }
    return true;
}

std::size_t IslandGround::Build(const IslandSetup& layout, SpriteLibrary& sprites, bool landOnly) {
    std::size_t made = 0;
    for (std::int32_t v = 0; v < layout.Size().v; ++v) made += BuildRow(layout, sprites, v, landOnly);
    return made;
}

std::size_t IslandGround::BuildRow(const IslandSetup& layout, SpriteLibrary& sprites, std::int32_t v, bool landOnly) {
    std::size_t made = 0;
    for (std::int32_t u = 0; u < layout.Size().u; ++u) {
        const bool land = IsLand(layout(u, v));
        if (landOnly && !land) continue;
        const std::vector<std::string> pictures = PicturesOf(layout, u, v);
        const engine::Vector2 origin = IsometricGrid::OriginOf(GridIndex(u, v));
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const engine::Sprite* sprite = sprites.Get(pictures[i]);
            if (sprite == nullptr) continue;
            engine::GameObject& object = engine::GameObject::Create("Ground", GetTransform());
            object.GetTransform().SetLocalPosition({origin.x, origin.y, 0});
            auto& renderer = object.AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(sprite);
            renderer.SetSortingLayerName(GroundLayer);
            // Water first, then the land cells from the top of the screen down, each cell's
            // surface, edge and shore in turn (a shore's floor hangs over the water below it).
            renderer.SetSortingOrder(land ? 10 + (u + v) * 3 + static_cast<int>(i) : 0);
            ++made;
        }
    }
    return made;
}

}  // namespace kor
