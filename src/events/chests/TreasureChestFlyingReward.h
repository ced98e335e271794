// An item flying out of the opened chest in the chest popup's small scene: the item's picture rises
// from the chest, turns a little and fades, then the object removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class SpriteRenderer;
}

namespace kor {

struct RewardItemData;

class TreasureChestFlyingReward final : public engine::Component {
public:
    static constexpr float FlightDuration = 0.6f;
    // The picture's scale: its pixels per unit times this, so that a hundred of its pixels are one
    // unit of the scene whatever it was drawn at.
    static constexpr float ScalePerPixelsPerUnit = 0.01f;
    static constexpr float Rise = 2.0f;

    TreasureChestFlyingReward();

    // Scene side (not owned).
    void SetRenderer(engine::SpriteRenderer* renderer);
    // The light the item carries (may be null), fading with it.
    void SetGlow(engine::SpriteRenderer* glow);
    // Shows the item's picture and starts the flight.
    void Initialize(const RewardItemData& item);
    // The end of the flight: the object goes.
    void OnFlyingFinished();

    bool IsFlying() const { return _flying; }

protected:
    void Update() override;

private:
    engine::Handle<engine::SpriteRenderer> _renderer;
    engine::Handle<engine::SpriteRenderer> _glow;
    float _time = 0;
    float _scale = 1;
    bool _flying = false;
};

}  // namespace kor
