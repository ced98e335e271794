// Pictures drifting up across an area and growing as they go (a popup's background of coins or
// notes): a fluttering-image system under a new child spanning the area, spawning copies of a
// template picture that is kept inactive.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "presentation/tweening/FlutteringImageSystem.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace kor::kit {

struct Drift {
    struct Options {
        engine::Vector2 size{44, 44};
        float speed = 70;
        float minDelay = 0.3f;
        float maxDelay = 0.8f;
    };

    // The system "Fluttering<name>" over `area`, drifting `sprite` (none: set on `templateImage` later,
    // when given).
    static FlutteringImageSystem& Up(engine::GameObject& area, const std::string& name, const engine::Sprite* sprite,
                                     const Options& options, engine::Image** templateImage = nullptr);
};

}  // namespace kor::kit
