// The sprite set of a grid tile: one main sprite (with an optional frame animation) and its parts,
// which every drawing change (order, tint, hiding, pausing) reaches together.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/ChildRenderer.h"
#include "presentation/tweening/AnimatedSprite.h"

namespace kor {

class GridTileSpriteRenderer : public engine::Component {
public:
    static constexpr std::string_view GridObjectsLayer = "GridObjects";

    // The main renderer and animation are components of the tile's object (not owned); the
    // animation may be null.
    GridTileSpriteRenderer(engine::SpriteRenderer* spriteRenderer, AnimatedSprite* animatedSprite)
        : _spriteRenderer(spriteRenderer), _animatedSprite(animatedSprite) {
        SetReceivesFrameCalls(false);
    }

    engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }
    kor::AnimatedSprite* AnimatedSprite() const { return _animatedSprite; }
    // The parts, in order (components of child objects; not owned).
    const std::vector<ChildRenderer*>& ChildSpriteRenderers() const { return _childSpriteRenderers; }
    void AddChild(ChildRenderer& child) { _childSpriteRenderers.push_back(&child); }

    // The layer of the main sprite and its parts ("GridObjects"; the building preview draws on its own).
    virtual std::string SortingLayer() const { return std::string(GridObjectsLayer); }

    void SetSortingOrder(int order);
    void SetColor(engine::Color color);
    // The main sprite's material, then each part's (not owned; none draws tinted).
    void SetMaterial(const engine::Material* material);
    void SetHidden(bool hidden);
    void SetPaused(bool paused);
    // Turns this set into a copy of another tile's: its main sprite and animation, and copies of its
    // parts that can be copied, at the same offsets from the tile.
    void Copy(const GridTileSpriteRenderer& other);

private:
    engine::SpriteRenderer* _spriteRenderer;  // not owned
    kor::AnimatedSprite* _animatedSprite;     // not owned
    std::vector<ChildRenderer*> _childSpriteRenderers;
    // The id of SortingLayer(), found once: a re-sort of every tile must not look names up.
    int _layerId = -1;
    std::string _layerName;
};

}  // namespace kor
