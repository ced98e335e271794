// A timeline of animation tracks played forwards or backwards on one of the game clocks: every
// interface animation of the game (popups opening and closing, overlays, plings, flying currencies,
// buttons, the airship) is one. The tweener keeps the timeline time and, every frame, tells each
// track where on the timeline it stands; the tracks write their properties. Popups close by playing
// their opening tweener in reverse; owners listen to FinishedPlaying (and read IsPlaybackReversed to
// tell an ending opening from an ending closing).
//
// Misuse (playing what plays, stopping what is idle, resetting while playing) is logged as a warning
// and changes nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Callback.h"
#include "foundation/time/DeltaTimeType.h"
#include "foundation/messaging/Event.h"
#include "presentation/tweening/TweenerTrackBase.h"

namespace kor::tweening {

class Tweener : public engine::Component {
public:
    using FinishedPlayingEventHandler = Callback<void(Tweener&)>;

    // Set up with the scene: play forwards when the component starts; start over at the end; the
    // clock whose frame delta drives the timeline.
    bool PlayOnStart() const { return _playOnStart; }
    void SetPlayOnStart(bool playOnStart) { _playOnStart = playOnStart; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    DeltaTimeType GetDeltaTimeType() const { return _deltaTimeType; }
    void SetDeltaTimeType(DeltaTimeType type) { _deltaTimeType = type; }

    // The tracks (not owned: they are components of the scene). The list is kept sorted by delay,
    // once, as the tracks are given (a track added later with the same delay comes after the ones
    // already there); AnimationTime follows.
    void AddTrack(TweenerTrackBase& track);
    void SetTracks(const std::vector<TweenerTrackBase*>& tracks);
    std::size_t TrackCount() const { return _tracks.size(); }
    TweenerTrackBase* GetTrack(std::size_t index) const { return _tracks[index].Get(); }

    void Play() { Play(false, 0); }
    void PlayReverse() { Play(true, 0); }
    // Starts a playback in the given direction with `offset` seconds of the timeline already gone.
    // A reversed playback shows the end state of every track within this call. While playing: a
    // warning, nothing else.
    void Play(bool playReversed, float offset);
    // Forwards or backwards from `offset`: on a looping timeline the remainder of offset divided by
    // the timeline's length (with the offset's sign), otherwise clamped to the timeline.
    void PlayWithOffset(float offset);
    void PlayReverseWithOffset(float offset);
    void PlayIfStopped();
    // Ends the playback where it is: the tracks keep their values, no event.
    void Stop();
    void StopIfPlaying();
    void TogglePause() { _isPaused = !_isPaused; }
    // Every track to its start state, or its end state; refused while playing.
    void Reset(bool resetToEnd);
    void StopAndReset(bool resetToEnd);

    bool IsPlaying() const { return _isPlaying; }
    bool IsPaused() const { return _isPaused; }
    bool IsPlaybackReversed() const { return _isPlaybackReversed; }
    // The timeline's length: the latest end (delay + duration) of any track; 0 without tracks.
    float AnimationTime() const { return _animationTime; }
    // Where the last finished playback or the last reset left the timeline (both false while playing).
    bool IsAtStart() const { return _isAtStart; }
    bool IsAtEnd() const { return _isAtEnd; }
    // Timeline time elapsed in the current playback, from the start of its direction.
    float Time() const { return _time; }

    // Raised on the first frame whose time reaches the end of a non-looping playback, after the state
    // is set (a handler may play again). Never raised inside Play, never by a looping playback.
    Event<void(Tweener&)> FinishedPlaying;

    // One frame of the timeline by `deltaTime` seconds (what Update does with the clock's delta).
    void Advance(float deltaTime);

protected:
    void Start() override;
    void Update() override;

private:
    float ComputeAnimationTime() const;
    void ResetTracksBackwards();
    void ApplyTimeline(float time);
    void ApplyPlaybackTime();
    float FrameDelta() const;

    bool _playOnStart = false;
    bool _loop = false;
    DeltaTimeType _deltaTimeType = DeltaTimeType::Animation;
    std::vector<engine::Handle<TweenerTrackBase>> _tracks;
    float _time = 0;
    bool _isPlaying = false;
    bool _isPaused = false;
    bool _isPlaybackReversed = false;
    float _animationTime = 0;
    bool _isAtStart = false;
    bool _isAtEnd = false;
};

}  // namespace kor::tweening
