// How the daily reward's collect popup dresses for the currency it pays: the images drifting behind
// the amount and the icon the currency pictures take.
#pragma once

namespace engine {
class Sprite;
}

namespace kor {

class FlutteringImageSystem;

struct DailyRewardCollectStyle {
    FlutteringImageSystem* FlutteringSystem = nullptr;  // not owned: the scene's
    const engine::Sprite* IconSprite = nullptr;
};

}  // namespace kor
