// The pieces of a construction site: a ground tile of its floor and a scaffolding that goes up and
// comes down in stages, each drawn by one sprite renderer of the site.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace kor {

class BaseConstructionTile : public engine::Component {
public:
    BaseConstructionTile() { SetReceivesFrameCalls(false); }
    void SetSpriteRenderer(engine::SpriteRenderer* renderer) { _spriteRenderer = renderer; }
    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.Get(); }
    void Initialize(std::int32_t sortingOrder) {
        if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetSortingOrder(sortingOrder);
    }

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
};

class ConstructionFloorTile final : public BaseConstructionTile {
public:
    void Initialize(const engine::Sprite* sprite, std::int32_t sortingOrder) {
        BaseConstructionTile::Initialize(sortingOrder);
        if (engine::SpriteRenderer* renderer = SpriteRenderer()) renderer->SetSprite(sprite);
    }
};

class ConstructionScaffolding final : public BaseConstructionTile {
public:
    // One sprite per stage (not owned: the sprite library's); shows stage 0.
    void Initialize(std::vector<const engine::Sprite*> sprites, std::int32_t sortingOrder) {
        BaseConstructionTile::Initialize(sortingOrder);
        _sprites = std::move(sprites);
        SetStage(0);
    }
    // Shows the stage's sprite, the stage clamped to the sprites there are.
    void SetStage(std::int32_t stage) {
        _stage = stage;
        if (_sprites.empty()) return;
        const auto last = static_cast<std::int32_t>(_sprites.size()) - 1;
        if (engine::SpriteRenderer* renderer = SpriteRenderer())
            renderer->SetSprite(_sprites[static_cast<std::size_t>(std::clamp(stage, 0, last))]);
    }
    std::int32_t Stage() const { return _stage; }

private:
    std::vector<const engine::Sprite*> _sprites;
    std::int32_t _stage = 0;
};

}  // namespace kor
