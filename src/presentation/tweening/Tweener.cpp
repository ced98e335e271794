#include "presentation/tweening/Tweener.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/time/TimingView.h"

namespace kor::tweening {

void Tweener::AddTrack(TweenerTrackBase& track) {
    // Sorted by delay as the list is built (a stable insertion), so playing never sorts.
    const auto at = std::upper_bound(_tracks.begin(), _tracks.end(), track.Delay(),
                                     [](float delay, const engine::Handle<TweenerTrackBase>& other) {
                                         const TweenerTrackBase* t = other.Get();
                                         return t != nullptr && delay < t->Delay();
                                     });
    _tracks.insert(at, engine::Handle<TweenerTrackBase>(&track));
    _animationTime = ComputeAnimationTime();
}

void Tweener::SetTracks(const std::vector<TweenerTrackBase*>& tracks) {
    _tracks.clear();
    _tracks.reserve(tracks.size());
    for (TweenerTrackBase* track : tracks) {
        if (track != nullptr) _tracks.emplace_back(track);
    }
    std::stable_sort(_tracks.begin(), _tracks.end(), [](const auto& a, const auto& b) {
        return a.Get()->Delay() < b.Get()->Delay();
    });
    _animationTime = ComputeAnimationTime();
}

float Tweener::ComputeAnimationTime() const {
    float end = 0;
    for (const auto& handle : _tracks) {
        if (const TweenerTrackBase* track = handle.Get()) end = std::max(end, track->EndTime());
    }
    return end;
}

void Tweener::ResetTracksBackwards() {
    // Last to first: the first-listed track's start value is the one left on a shared property.
    for (auto it = _tracks.rbegin(); it != _tracks.rend(); ++it) {
        if (TweenerTrackBase* track = it->Get()) track->ResetTrack();
    }
}

void Tweener::ApplyTimeline(float time) {
    // First to last: a later-starting track on the same property overrides an earlier one.
    for (const auto& handle : _tracks) {
        if (TweenerTrackBase* track = handle.Get()) track->Step(time);
    }
}

void Tweener::ApplyPlaybackTime() { ApplyTimeline(_isPlaybackReversed ? _animationTime - _time : _time); }

void Tweener::Play(bool playReversed, float offset) {
    if (_isPlaying) {
        engine::Log::Warning("Tweener is already playing.");
        return;
    }
    _isPlaybackReversed = playReversed;
    _isPlaying = true;
    _isPaused = false;
    _isAtStart = false;
    _isAtEnd = false;
    _time = offset;
    // Durations changed since the last playback count; the order is kept.
    _animationTime = ComputeAnimationTime();
    ResetTracksBackwards();
    ApplyPlaybackTime();
}

void Tweener::PlayWithOffset(float offset) {
    if (_loop) {
        offset = _animationTime > 0 ? std::fmod(offset, _animationTime) : 0.0f;
    } else {
        offset = std::clamp(offset, 0.0f, _animationTime);
    }
    Play(false, offset);
}

void Tweener::PlayReverseWithOffset(float offset) {
    if (_loop) {
        offset = _animationTime > 0 ? std::fmod(offset, _animationTime) : 0.0f;
    } else {
        offset = std::clamp(offset, 0.0f, _animationTime);
    }
    Play(true, offset);
}

void Tweener::PlayIfStopped() {
    if (!_isPlaying) Play(false, 0);
}

void Tweener::Stop() {
    if (!_isPlaying) {
        engine::Log::Warning("Tweener isn't playing.");
        return;
    }
    _isPlaying = false;
}

void Tweener::StopIfPlaying() {
    if (_isPlaying) Stop();
}

void Tweener::Reset(bool resetToEnd) {
    if (_isPlaying) {
        engine::Log::Warning("Can't reset while playing.");
        return;
    }
    ResetTracksBackwards();
    // Every track reaches its end value (each is reset once more just before its step).
    if (resetToEnd) ApplyTimeline(ComputeAnimationTime());
    _isAtEnd = resetToEnd;
    _isAtStart = !resetToEnd;
}

void Tweener::StopAndReset(bool resetToEnd) {
    if (_isPlaying) Stop();
    Reset(resetToEnd);
}

void Tweener::Start() {
    if (_playOnStart) Play(false, 0);
}

float Tweener::FrameDelta() const {
    // The game clocks when the game scene has them, else the engine's scaled frame.
    if (TimingView::IsAvailable()) return TimingView::Instance()->GetDeltaTime(_deltaTimeType);
    return engine::Time::DeltaTime();
}

void Tweener::Update() {
    if (!_isPlaying || _isPaused) return;
    Advance(FrameDelta());
}

void Tweener::Advance(float deltaTime) {
    if (!_isPlaying || _isPaused) return;
    if (_time >= _animationTime && _loop) {
        // A new cycle starts at 0; the overshoot of the last frame is dropped.
        _time = 0;
        ApplyPlaybackTime();
    }
    _time += deltaTime;
    ApplyPlaybackTime();
    if (_time >= _animationTime && !_loop) {
        ApplyTimeline(_isPlaybackReversed ? 0.0f : _animationTime);
        _isPlaying = false;
        _isAtStart = _isPlaybackReversed;
        _isAtEnd = !_isPlaybackReversed;
        FinishedPlaying.Invoke(*this);
    }
}

}  // namespace kor::tweening
