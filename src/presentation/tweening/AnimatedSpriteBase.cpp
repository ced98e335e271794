/*
 * Steps through a list of sprites over time and hands the current one to UpdateSprite for display.
 * While playing, Update feeds the elapsed time to Animate, which advances the private clock and
 * moves on by at most one sprite per call; Advance picks the next index by mode. Clock, index,
 * last frame time, wait deadline and ping-pong sign depend on each other, so ResetCounters clears
 * them together. A synced loop instead starts from OnEnable and is retriggered by delayed calls
 * aligned to the unscaled clock until OnDisable cancels them.
 */
#include "presentation/tweening/AnimatedSpriteBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "engine/core/Time.h"
#include "foundation/routines/ActionInvoker.h"
#include "foundation/time/TimingView.h"

namespace kor {

void AnimatedSpriteBase::ResetCounters() {
    _spriteIndex = 0;
    _currentTime = 0;
    _lastFrameTime = 0;
    _pingpongSign = 0;
    _waitUntilTime = 0;
}

void AnimatedSpriteBase::Play() {
    _isPlaying = true;
    // A zero step shows the current sprite at once instead of at the next Update. The counters
    // stay, so playing after Pause resumes where it left off.
    Animate(0);
}

void AnimatedSpriteBase::Pause() { _isPlaying = false; }

void AnimatedSpriteBase::Stop() {
    // Also keeps Start and a later OnEnable from starting the animation again.
    _playOnStart = false;
    _isPlaying = false;
    ResetCounters();
}

void AnimatedSpriteBase::Reset() { ResetCounters(); }

void AnimatedSpriteBase::SetAnimationMode(kor::AnimationMode mode) {
    if (mode == _animationMode) return;
    _animationMode = mode;
    ResetCounters();
}

void AnimatedSpriteBase::SetWaitAtEndSeconds(float seconds) {
    // The tolerance is relative for values above 1, and setting practically the same wait again
    // does not restart the animation.
    if (std::fabs(seconds - _waitAtEndSeconds) <= 1e-6f * std::max({1.0f, std::fabs(seconds), std::fabs(_waitAtEndSeconds)}))
        return;
    _waitAtEndSeconds = seconds;
    ResetCounters();
}

void AnimatedSpriteBase::Advance() {
    const auto count = static_cast<std::int32_t>(_sprites.size());
    const std::int32_t last = count - 1;
    switch (_animationMode) {
        case kor::AnimationMode::Loop:
            _spriteIndex = (_spriteIndex + 1) % count;
            if (_spriteIndex == last) _waitUntilTime = _currentTime + _waitAtEndSeconds;
            break;
        case kor::AnimationMode::PingPong:
            // After a reset the sign is 0, so the first step stays on sprite 0, sets the direction
            // to forward and starts the wait there.
            _spriteIndex += _pingpongSign;
            if (_spriteIndex >= last) {
                _spriteIndex = last;
                _pingpongSign = -1;
                _waitUntilTime = _currentTime + _waitAtEndSeconds;
            } else if (_spriteIndex <= 0) {
                _spriteIndex = 0;
                _pingpongSign = 1;
                _waitUntilTime = _currentTime + _waitAtEndSeconds;
            }
            break;
        case kor::AnimationMode::Random: _spriteIndex = engine::Random::Range(0, count); break;
        case kor::AnimationMode::Single:
        case kor::AnimationMode::SyncedLoop:
            ++_spriteIndex;
            if (_spriteIndex >= last) _isPlaying = false;
            break;
    }
}

void AnimatedSpriteBase::Animate(float deltaTime) {
    if (_sprites.empty()) {
        engine::Log::Warning("[AnimatedSprite] Missing Sprites for '" + Name() + "'");
        return;
    }
    _currentTime += deltaTime;
    if (_currentTime >= _waitUntilTime && _currentTime - _lastFrameTime > 1.0f / _framesPerSecond) {
        // The surplus over the interval is not carried over.
        _lastFrameTime = _currentTime;
        Advance();
    }
    // The index can lie past the end here, for example when a finished Single animation is played
    // again and steps beyond its last sprite.
    _spriteIndex = std::clamp(_spriteIndex, 0, static_cast<std::int32_t>(_sprites.size()) - 1);
    UpdateSprite(_sprites[static_cast<std::size_t>(_spriteIndex)]);
}

void AnimatedSpriteBase::ReplaceSprites(Sprites sprites) {
    const std::size_t oldCount = _sprites.size();
    std::int32_t index = 0;
    if (oldCount > 0 && !sprites.empty()) {
        // Keeps the relative position in the animation: sprite 3 of 8 becomes floor(3 / 8 * 4) = 1
        // in a list of 4.
        index = static_cast<std::int32_t>(std::floor(static_cast<double>(_spriteIndex) / static_cast<double>(oldCount) *
                                                     static_cast<double>(sprites.size())));
        index = std::clamp(index, 0, static_cast<std::int32_t>(sprites.size()) - 1);
    }
    _sprites = std::move(sprites);
    _spriteIndex = index;
    if (!_sprites.empty()) UpdateSprite(_sprites[static_cast<std::size_t>(_spriteIndex)]);
}

void AnimatedSpriteBase::Start() {
    if (!_sprites.empty() && _playOnStart && _animationMode != kor::AnimationMode::SyncedLoop) {
        _isPlaying = true;
        Animate(0);
    }
}

void AnimatedSpriteBase::Update() {
    if (!_isPlaying) return;
    const float delta = TimingView::IsAvailable() ? TimingView::Instance()->GetDeltaTime(_deltaTimeType)
                                                  : engine::Time::DeltaTime();
    Animate(delta);
}

void AnimatedSpriteBase::ScheduleSyncedPlay(double phase) {
    ActionInvoker::Invoke(*this, ActionInvoker::Action::Bind(this, &AnimatedSpriteBase::SyncedPlay),
                          static_cast<float>(_syncInterval - phase), true);
}

void AnimatedSpriteBase::OnEnable() {
    if (_sprites.empty() || !_playOnStart || _animationMode != kor::AnimationMode::SyncedLoop || _syncInterval <= 0)
        return;
    // Objects with the same interval get the same phase whenever they are enabled. With an
    // interval of 5 at time 12 the phase is 2, so the next pass starts in 3 seconds.
    const double phase = std::fmod(engine::Time::UnscaledTime(), static_cast<double>(_syncInterval));
    if (phase < static_cast<double>(_sprites.size()) / _framesPerSecond) {
        // The current pass is still under way: join it.
        _currentTime = static_cast<float>(phase);
        _spriteIndex = static_cast<std::int32_t>(std::nearbyint(phase * _framesPerSecond));
        Animate(0);
        _isPlaying = true;
    }
    ScheduleSyncedPlay(phase);
}

void AnimatedSpriteBase::SyncedPlay() {
    ResetCounters();
    _isPlaying = true;
    Animate(0);
    // The phase is measured afresh for each pass, so a late call does not delay the following
    // ones: 0.02 late with an interval of 5 schedules the next after 4.98.
    if (_syncInterval > 0)
        ScheduleSyncedPlay(std::fmod(engine::Time::UnscaledTime(), static_cast<double>(_syncInterval)));
}

void AnimatedSpriteBase::OnDisable() {
    if (_animationMode != kor::AnimationMode::SyncedLoop) return;
    _isPlaying = false;
    if (!_sprites.empty()) Animate(0);
    ResetCounters();
    // Without this the pending call would still start a pass while disabled, and the next OnEnable
    // would add a second chain of calls.
    ActionInvoker::CancelInvoke(*this, ActionInvoker::Action::Bind(this, &AnimatedSpriteBase::SyncedPlay));
}

}  // namespace kor
