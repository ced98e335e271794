/*
 * Initialize sizes a reward's sprite, puts it at its start and sets it flying; each Update then
 * derives position, scale, tilt and alpha from the elapsed time alone. When the flight time is
 * over, the object destroys itself. SetRenderer and SetGlow come before Initialize, which reads
 * both.
 */
#include "events/chests/TreasureChestFlyingReward.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "events/rewards/RewardItemData.h"
#include "foundation/time/TimingView.h"

namespace kor {

TreasureChestFlyingReward::TreasureChestFlyingReward() = default;

void TreasureChestFlyingReward::SetRenderer(engine::SpriteRenderer* renderer) {
    _renderer = engine::Handle<engine::SpriteRenderer>(renderer);
}

void TreasureChestFlyingReward::SetGlow(engine::SpriteRenderer* glow) { _glow = engine::Handle<engine::SpriteRenderer>(glow); }

void TreasureChestFlyingReward::Initialize(const RewardItemData& item) {
    engine::SpriteRenderer* renderer = _renderer.Get();
    if (renderer != nullptr) renderer->SetSprite(item.Sprite);
    const float pixelsPerUnit = item.Sprite != nullptr ? item.Sprite->PixelsPerUnit() : 100.0f;
    // A sprite with more pixels per unit is drawn smaller, and this scale cancels that: at 200 it
    // is twice the scale at 100, so a pixel covers the same size in both.
    _scale = pixelsPerUnit * ScalePerPixelsPerUnit;
    GetTransform().SetLocalScale({_scale, _scale, 1});
    // The light it carries keeps its own size in the scene's unit.
    if (engine::SpriteRenderer* glow = _glow.Get(); glow != nullptr && glow->GetSprite() != nullptr && _scale > 0) {
        // Dividing by the item's own scale undoes what the glow inherits from it: a glow at 100
        // pixels per unit on an item at 200 gets 0.5. The check above keeps the divisor from being
        // zero.
        const float size = glow->GetSprite()->PixelsPerUnit() * ScalePerPixelsPerUnit / _scale;
        glow->GetTransform().SetLocalScale({size, size, 1});
    }
    GetTransform().SetLocalEulerAngles({0, 0, 0});
    // The same point Update computes at time 0, so the first frame does not jump.
    GetTransform().SetLocalPosition({0, 0.4f, -0.2f});
    _time = 0;
    _flying = true;
}

void TreasureChestFlyingReward::Update() {
    if (!_flying) return;
    _time += TimingView::IsAvailable() ? TimingView::Instance()->GetDeltaTime(DeltaTimeType::Animation)
                                       : engine::Time::DeltaTime();
    const float t = std::clamp(_time / FlightDuration, 0.0f, 1.0f);
    // Out fast, slowing as it goes; a touch larger, then gone.
    const float eased = 1 - (1 - t) * (1 - t);
    // Halfway through, eased is 1 - 0.5 * 0.5 = 0.75, so three quarters of the rise are done. The
    // sideways drift peaks near there and is almost back at the end.
    GetTransform().SetLocalPosition({0.3f * std::sin(t * 3.0f), 0.4f + Rise * eased, -0.2f});
    const float grow = _scale * (1 + 0.4f * eased);
    GetTransform().SetLocalScale({grow, grow, 1});
    GetTransform().SetLocalEulerAngles({0, 0, 12.0f * eased});
    // Opaque for the first 60 percent, then fading evenly: at t = 0.8 alpha is 0.5, at t = 1 it is
    // 0.
    const float alpha = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
    for (const auto* handle : {&_renderer, &_glow}) {
        if (engine::SpriteRenderer* renderer = handle->Get()) {
            engine::Color color = renderer->GetColor();
            color.a = alpha;
            renderer->SetColor(color);
        }
    }
    if (t >= 1) OnFlyingFinished();
}

void TreasureChestFlyingReward::OnFlyingFinished() {
    // Dropped along with the destruction, so an Update that still arrives returns at once and
    // cannot finish the flight twice.
    _flying = false;
    engine::Object::Destroy(GetGameObject());
}

}  // namespace kor
