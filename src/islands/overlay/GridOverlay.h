// The tint of the island's cells below its tiles: one flat diamond per cell in the cell's colour,
// drawn over the ground. Only coloured cells have a diamond; a transparent colour hides it. A
// read-only overlay (a visited island) ignores colour writes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "foundation/config/tiles/GridSize.h"
#include "foundation/config/tiles/GridIndex.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

namespace kor {

class GridOverlay : public engine::Component {
public:
    static constexpr engine::Color TransparentColor{0, 0, 0, 0};
    // Above every ground cell of the ground's sorting layer.
    static constexpr int SortingOrder = 100000;

    GridOverlay();
    ~GridOverlay() override;

    // A grid of `size` cells, every cell transparent.
    void Initialize(GridSize size, bool readOnly);
    void SetColor(GridIndex index, engine::Color color);
    engine::Color GetColor(GridIndex index) const;
    // Cells with a visible diamond.
    int VisibleCells() const { return _visible; }

private:
    GridSize _size;
    bool _readOnly = false;
    bool _initialized = false;
    std::vector<engine::Color> _colors;
    std::vector<engine::SpriteRenderer*> _cells;  // components of child objects, made on first colour
    std::unique_ptr<engine::Texture2D> _diamondTexture;
    std::unique_ptr<engine::Sprite> _diamond;
    int _visible = 0;
};

}  // namespace kor
