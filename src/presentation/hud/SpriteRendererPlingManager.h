// The plings of an object of the island: they start at the top centre of its picture.
#pragma once

#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/hud/PlingManager.h"

namespace kor {

class SpriteRendererPlingManager final : public PlingManager {
public:
    // Template side (not owned).
    void SetRenderer(engine::SpriteRenderer* renderer) { _renderer = renderer; }

    // x and z of the bounds' centre, y of their top; the object's own position without a renderer.
    engine::Vector3 PlingPosition() const override;

private:
    engine::Handle<engine::SpriteRenderer> _renderer;
};

}  // namespace kor
