// The ground marking of a landmark's boost range: a diamond under the landmark scaled to the range,
// shown while the island's tiles are hidden (build and move mode) and by the construction preview.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace kor {

class BoostUnderlay : public engine::Component {
public:
    // The grid's cell height in world units.
    static constexpr float CellHeight = 50.0f;

    BoostUnderlay() { SetReceivesFrameCalls(false); }

    // Scaled to `widthInTiles` cells and lifted to the middle of a building `buildingHeightInTiles`
    // cells deep.
    void SetData(int widthInTiles, int buildingHeightInTiles) {
        const float width = static_cast<float>(widthInTiles);
        GetTransform().SetLocalScale({width, width, width});
        GetTransform().SetLocalPosition({0, static_cast<float>(buildingHeightInTiles) * 0.5f * CellHeight, 0});
    }
};

}  // namespace kor
