/*
 * Stores one colour per cell in a flat array and makes a sprite object only when a cell first
 * becomes visible. Initialize must come first, since it sizes the arrays and builds the diamond
 * that all cells share and tint. SetColor then updates the array, the cell's renderer and the
 * count of visible cells together, while GetColor reads the array alone.
 */
#include "islands/overlay/GridOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandGround.h"

namespace kor {

namespace {

// A white diamond of one cell, 100 x 50 pixels at one pixel per world unit.
std::unique_ptr<engine::Texture2D> DiamondTexture() {
    constexpr int W = 100, H = 50;
    auto texture = std::make_unique<engine::Texture2D>(W, H);
    // Pixels outside the diamond are white with alpha 0, so filtering at the edge brings in no
    // dark fringe.
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(W * H), engine::Color32{255, 255, 255, 0});
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Distances run from the middle to the pixel's centre, as a share of the half size. In
            // row 25, x = 0 gives 0.99 + 0.02 = 1.01 and is outside; x = 1 gives 0.97 + 0.02 =
            // 0.99 and is inside.
            const float dx = std::fabs((x + 0.5f) - W / 2.0f) / (W / 2.0f);
            const float dy = std::fabs((y + 0.5f) - H / 2.0f) / (H / 2.0f);
            if (dx + dy <= 1.0f) pixels[static_cast<std::size_t>(x + y * W)] = {255, 255, 255, 255};
        }
    }
    texture->SetPixels(pixels);
    texture->Apply();
    return texture;
}

}  // namespace

GridOverlay::GridOverlay() { SetReceivesFrameCalls(false); }

GridOverlay::~GridOverlay() = default;

void GridOverlay::Initialize(GridSize size, bool readOnly) {
    // Negative sizes become 0, as the unsigned product below would turn them into a huge count.
    _size = GridSize(std::max(size.u, 0), std::max(size.v, 0));
    _readOnly = readOnly;
    const auto cells = static_cast<std::size_t>(_size.u) * static_cast<std::size_t>(_size.v);
    _colors.assign(cells, TransparentColor);
    // A repeated call discards the old cell objects before their pointers are overwritten.
    for (engine::SpriteRenderer* renderer : _cells) {
        if (renderer != nullptr) engine::Object::Destroy(renderer->GetGameObject());
    }
    _cells.assign(cells, nullptr);
    _visible = 0;
    // Built once and kept across later calls. The sprite is made from a raw pointer to the
    // texture, so this object holds on to both.
    if (!_diamondTexture) {
        _diamondTexture = DiamondTexture();
        _diamond = engine::Sprite::Create(_diamondTexture.get(), {0.5f, 0.5f}, 1);
    }
    _initialized = true;
}

void GridOverlay::SetColor(GridIndex index, engine::Color color) {
    // Tested before the initialization check, so a read-only overlay ignores colours without
    // logging an error.
    if (_readOnly) return;
    if (!_initialized) {
        engine::Log::Error("Trying to set the color of the overlay texture before it is initialized.");
        return;
    }
    if (index.u < 0 || index.v < 0 || index.u >= _size.u || index.v >= _size.v) return;
    // Cells lie row after row along u: with a width of 10, (3, 2) is entry 23.
    const auto at = static_cast<std::size_t>(index.u) + static_cast<std::size_t>(index.v) * _size.u;
    // This also spares untouched cells an object when they are set to the transparent colour they
    // already have.
    if (_colors[at] == color) return;
    const bool wasVisible = _colors[at].a > 0;
    _colors[at] = color;
    const bool visible = color.a > 0;
    engine::SpriteRenderer* renderer = _cells[at];
    if (visible && renderer == nullptr) {
        engine::GameObject& cell = engine::GameObject::Create("OverlayCell", GetTransform());
        const engine::Vector2 centre = IsometricGrid::PositionForGridPoint(GridPoint(index.u + 0.5f, index.v + 0.5f));
        cell.GetTransform().SetLocalPosition({centre.x, centre.y, -1});
        renderer = &cell.AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(_diamond.get());
        renderer->SetSortingLayerName(IslandGround::GroundLayer);
        renderer->SetSortingOrder(SortingOrder);
        _cells[at] = renderer;
    }
    if (renderer != nullptr) {
        renderer->SetColor(color);
        // A cell that turns invisible is switched off and kept, ready for its next visible colour.
        if (renderer->GetGameObject().ActiveSelf() != visible) renderer->GetGameObject().SetActive(visible);
    }
    // Only a change of visibility counts: appearing adds 1, vanishing takes 1 away, and a new tint
    // adds 0.
    _visible += (visible ? 1 : 0) - (wasVisible ? 1 : 0);
}

engine::Color GridOverlay::GetColor(GridIndex index) const {
    if (!_initialized) {
        engine::Log::Error("Trying to get the color of the overlay texture before it is initialized.");
        return TransparentColor;
    }
    // Outside the grid the answer is the same as for an unpainted cell.
    if (index.u < 0 || index.v < 0 || index.u >= _size.u || index.v >= _size.v) return TransparentColor;
    return _colors[static_cast<std::size_t>(index.u) + static_cast<std::size_t>(index.v) * _size.u];
}

}  // namespace kor
