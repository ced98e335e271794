// The kit's pictures: images that never take taps, spanning anchors or of a size at one anchor, a
// sprite fitted into a box without distortion, or a sprite looked up when the scene starts.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

namespace engine {
class Sprite;
}

namespace kor::kit {

class Icon {
public:
    Icon() = delete;

    // An empty picture (its sprite set later) spanning the anchors, grown by sizeDelta.
    static engine::Image& Create(const std::string& name, engine::GameObject& parent, engine::Vector2 anchorMin,
                                 engine::Vector2 anchorMax, engine::Vector2 sizeDelta = {0, 0},
                                 engine::Vector2 anchoredPosition = {0, 0});
    // A picture of `size` pixels at the anchor showing the sprite (may be null).
    static engine::Image& At(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                             engine::Vector2 size, const engine::Sprite* sprite,
                             engine::Vector2 anchoredPosition = {0, 0});
    // The sprite as large as fits into `box` at the anchor, its proportions kept (the whole box
    // without a sprite or with an empty one).
    static engine::Image& Fitted(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                 engine::Vector2 box, const engine::Sprite* sprite);
    // A picture of `size` pixels at the anchor whose sprite `provider` gives when the scene starts.
    static engine::Image& Provided(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                                   engine::Vector2 size, std::function<const engine::Sprite*()> provider);
};

}  // namespace kor::kit
