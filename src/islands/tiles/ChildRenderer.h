// A part of a tile's sprite set (a chimney, a flag, a fountain) that moves, sorts, tints, takes the
// tile's material, hides and
// animates with the tile's main sprite. Whether a copy of the set (the building preview) takes the
// part along is CanCopy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class Material;
class Sprite;
class Transform;
}  // namespace engine

namespace kor {

class ChildRenderer : public engine::Component {
public:
    using Sprites = std::vector<const engine::Sprite*>;

    bool CanCopy() const { return _canCopy; }
    void SetCanCopy(bool canCopy) { _canCopy = canCopy; }

    // Without an animation shows the first sprite; with one replaces its frames.
    virtual void SetSprites(const Sprites& sprites) = 0;
    // The material it is drawn with (not owned; none draws tinted).
    virtual void SetMaterial(const engine::Material* material) = 0;
    virtual void SetColor(engine::Color color) = 0;
    // Drawn exactly when not hidden.
    virtual void SetHidden(bool hidden) = 0;
    // Stops the animation; resuming plays it only when it has a frame.
    virtual void SetPaused(bool paused) = 0;
    // The sorting order and layer (by name and by id) the tile's set gives its parts.
    virtual void UpdateSortingOrder(int order, const std::string& layer, int layerId) {
        (void)order, (void)layer, (void)layerId;
    }
    // A copy of this part on a new object under `parent`, with the same name and local position.
    virtual ChildRenderer& CloneUnder(engine::Transform& parent, engine::Vector3 localPosition) const = 0;

private:
    bool _canCopy = true;
};

}  // namespace kor
