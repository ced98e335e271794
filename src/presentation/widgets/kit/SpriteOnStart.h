// Gives the image on its object a picture when the scene starts: the asset collections open their
// tables only when the scene wakes, after a screen built in code has been put together.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace kor::kit {

class SpriteOnStart final : public engine::Component {
public:
    explicit SpriteOnStart(std::function<const engine::Sprite*()> sprite) : _sprite(std::move(sprite)) {}

protected:
    void Start() override;

private:
    std::function<const engine::Sprite*()> _sprite;
};

}  // namespace kor::kit
