// The island camera's raycaster: the island's colliders (its input surface, price anchors, the
// build mode's preview) as any 2D raycaster sees them, and its tiles through the grid instead of one
// collider each. The pointer's world point becomes a cell, the city model names the record holding
// that cell, and that record's tile answers with its pick; so a tap costs the same on an empty
// island and on a full one. Tiles count as part of the "GridObjects" layer: masking that layer
// (tile interaction switched off) hides them as it hides colliders on it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Physics2DRaycaster.h"

namespace kor {

class TilePicking;

class IslandRaycaster : public engine::Physics2DRaycaster {
public:
    // The picking whose tiles it finds (a component of the island; not owned).
    void SetTilePicking(TilePicking* picking);

    void Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& results) const override;

private:
    engine::Handle<TilePicking> _picking;
};

}  // namespace kor
