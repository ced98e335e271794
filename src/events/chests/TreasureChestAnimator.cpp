/*
 * A small state machine steps through the chest's states on a clock and poses the sprites, lid,
 * glow, rays and body from the state and the time spent in it. Triggers only set flags; the next
 * Update reads them, changes state and notifies the chest view. Pose keeps nothing of its own, so
 * any state can be drawn again from the stored fields.
 */
#include "events/chests/TreasureChestAnimator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "events/chests/TreasureChestView.h"
#include "foundation/time/TimingView.h"

namespace kor {

namespace {

float AnimationDelta() {
    if (TimingView::IsAvailable()) return TimingView::Instance()->GetDeltaTime(DeltaTimeType::Animation);
    return engine::Time::DeltaTime();
}

// Alpha is written even when the renderer is being hidden, and the other colour channels stay as
// they were.
void Show(engine::SpriteRenderer* renderer, bool shown, float alpha = 1.0f) {
    if (renderer == nullptr) return;
    renderer->SetEnabled(shown);
    engine::Color color = renderer->GetColor();
    color.a = alpha;
    renderer->SetColor(color);
}

}  // namespace

TreasureChestAnimator::TreasureChestAnimator() = default;

void TreasureChestAnimator::SetParts(const Parts& parts, TreasureChestView* chest) {
    _parts = parts;
    _chest = engine::Handle<TreasureChestView>(chest);
    ResetAnimation();
}

// Names other than the two triggers are ignored. Setting a trigger twice before the next Update
// counts once.
void TreasureChestAnimator::SetTrigger(std::string_view name) {
    if (name == TappedTrigger) _tapped = true;
    if (name == CloseTrigger) _close = true;
}

void TreasureChestAnimator::SetBool(std::string_view name, bool value) {
    if (name == HasLandmarkBool) _hasLandmark = value;
}

bool TreasureChestAnimator::GetBool(std::string_view name) const { return name == HasLandmarkBool && _hasLandmark; }

// Enter comes last, because it poses the chest from the fields cleared above it.
void TreasureChestAnimator::ResetAnimation() {
    _tapped = _close = _hasLandmark = false;
    _taps = 0;
    _wobble = 0;
    _raysAngle = 0;
    Enter(State::Closed);
}

// The time restarts at zero, so any overshoot of the previous state is dropped, and the new pose
// shows at once.
void TreasureChestAnimator::Enter(State state) {
    _state = state;
    _time = 0;
    Pose();
}

void TreasureChestAnimator::Update() {
    const float dt = AnimationDelta();
    _time += dt;
    _wobble = std::max(0.0f, _wobble - dt);
    _raysAngle = std::fmod(_raysAngle + dt * RaysSpeed, 360.0f);
    // Consumed on every update whatever the state, so a tap during the opening is lost instead of
    // acting later. The close flag is different: it stays set until the open state handles it.
    const bool tapped = std::exchange(_tapped, false);
    TreasureChestView* chest = _chest.Get();
    switch (_state) {
        case State::Closed:
            // The counter rises only on a tap. With two taps needed, the first makes it 1 and
            // wobbles, the second makes it 2 and opens.
            if (tapped && ++_taps >= TapsToOpen) {
                Enter(State::Opening);
            } else if (tapped) {
                _wobble = WobbleDuration;
            }
            break;
        case State::Opening:
            if (_time >= OpenDuration) {
                Enter(State::Open);
                // The state is entered before the callback, so the chest view already sees the new
                // state if it calls back into the animator.
                if (chest != nullptr) chest->OnChestOpened();
            }
            break;
        case State::Open:
            // A landmark just given is presented; otherwise the last item closes the chest.
            if (_hasLandmark) {
                Enter(State::LandmarkGlow);
            } else if (_close) {
                _close = false;
                Enter(State::Closing);
            } else if (tapped) {
                _wobble = BounceDuration;
            }
            break;
        case State::Closing:
            // The delay and the lid's fall share one state, which therefore lasts 0.45 + 0.3 =
            // 0.75 s.
            if (_time >= CloseDelay + CloseDuration) {
                Enter(State::Shut);
                if (chest != nullptr) chest->OnChestClosed(0);
            }
            break;
        case State::LandmarkGlow:
            if (_time >= LandmarkGlowDuration) {
                Enter(State::LandmarkReveal);
                // The argument tells the two ways of closing apart: 1 with a landmark, 0 without.
                if (chest != nullptr) chest->OnChestClosed(1);
            }
            break;
        case State::LandmarkReveal:
            if (_time >= LandmarkRevealDuration) {
                Enter(State::Presented);
                if (chest != nullptr) chest->OnChestLandmarkOpened();
            }
            break;
        // End states: only ResetAnimation leads out of them.
        case State::Shut:
        case State::Presented:
            break;
    }
    Pose();
}

// During the closing delay the chest still counts as open, so it keeps its open look until the lid
// starts to fall.
void TreasureChestAnimator::Pose() {
    const bool open = _state == State::Open || _state == State::LandmarkGlow || _state == State::LandmarkReveal ||
                      (_state == State::Closing && _time < CloseDelay);
    const float opening = _state == State::Opening ? std::clamp(_time / OpenDuration, 0.0f, 1.0f) : (open ? 1.0f : 0.0f);
    // Clamped to 0 through the delay; at 0.6 s it is (0.6 - 0.45) / 0.3 = 0.5, the lid halfway
    // down.
    const float closing = _state == State::Closing ? std::clamp((_time - CloseDelay) / CloseDuration, 0.0f, 1.0f) : 0.0f;
    Show(_parts.ClosedSprite, !open && _state != State::Opening);
    Show(_parts.OpenSprite, open || _state == State::Opening);
    // The lid flies up and away as the chest bursts, and falls back as it shuts.
    if (engine::Transform* lid = _parts.Lid) {
        const float lift = _state == State::Closing ? 1.0f - closing : opening;
        lid->GetGameObject().SetActive(_state == State::Opening || open || _state == State::Closing);
        lid->SetLocalPosition({0.35f * lift, 0.9f * lift, -0.1f});
        lid->SetLocalEulerAngles({0, 0, -35.0f * lift});
    }
    // Runs from 0 to 1 for an ordinary opening and on to 2 for a landmark. The later lines
    // override the earlier ones, so their order matters.
    float glow = open ? 1.0f : opening;
    if (_state == State::Closing) glow = 1.0f - closing;
    if (_state == State::LandmarkGlow) glow = 1.0f + _time / LandmarkGlowDuration;
    if (_state == State::LandmarkReveal) glow = 2.0f;
    if (_state == State::Shut || _state == State::Closed || _state == State::Presented) glow = 0;
    Show(_parts.Glow, glow > 0, std::min(1.0f, glow));
    // Alpha stops at 1, but the size goes on growing: a glow of 1.5 gives 0.6 + 0.4 * 1.5 = 1.2
    // times the base scale.
    const float glowSize = (0.6f + 0.4f * glow) * _parts.GlowScale;
    if (_parts.Glow != nullptr) _parts.Glow->GetTransform().SetLocalScale({glowSize, glowSize, 1});
    if (engine::Transform* rays = _parts.Rays) {
        Show(_parts.RaysSprite, glow > 0, std::min(1.0f, glow) * 0.85f);
        // Turned in steps: each step's picture is drawn once and kept while the rays show.
        rays->SetLocalEulerAngles({0, 0, std::floor(_raysAngle / RaysStep) * RaysStep});
        const float raysSize = (0.7f + 0.5f * glow) * _parts.RaysScale;
        rays->SetLocalScale({raysSize, raysSize, 1});
    }
    if (engine::Transform* body = _parts.Body) {
        // A wobble sways the closed chest; a bounce squashes the open one.
        const float phase = _wobble > 0 ? _wobble / WobbleDuration : 0.0f;
        // Three half swings that fade into rest at phase 0; at phase 0.5 the sine is -1, so the
        // chest leans by -6 degrees.
        const float sway = _state == State::Closed ? 6.0f * std::sin(phase * 3.14159265f * 3) : 0.0f;
        // Width gains what height loses, by at most 8 percent.
        const float squash = _state == State::Open ? 0.08f * std::sin(phase * 3.14159265f) : 0.0f;
        body->SetLocalEulerAngles({0, 0, sway});
        body->SetLocalScale({1 + squash, 1 - squash, 1});
    }
}

}  // namespace kor
