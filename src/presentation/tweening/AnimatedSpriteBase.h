// A frame-by-frame animation: a list of sprites shown one at a time, stepped at a frame rate by one
// of the animation modes on one of the game clocks. The concrete forms differ only in where a frame
// goes (a sprite renderer in the scene, an interface image).
//
// Misuse (animating without frames) is a warning and changes nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/time/DeltaTimeType.h"
#include "presentation/tweening/AnimationMode.h"

namespace engine {
class Sprite;
}

namespace kor {

class AnimatedSpriteBase : public engine::Component {
public:
    // The frames refer to shared sprites (not owned).
    using Sprites = std::vector<const engine::Sprite*>;

    // Sets playing and shows the current frame at once; it does not rewind.
    void Play();
    // Clears playing; the frame and the counters stay.
    void Pause();
    // Clears play-on-start and playing and resets the counters; the frame shown stays until the next
    // Animate.
    void Stop();
    // Resets the counters; playing is unchanged and nothing is shown.
    void Reset();
    // Advances by a time step and shows the frame.
    void Animate(float deltaTime);
    // Swaps the frames, keeping the relative position in the list.
    void ReplaceSprites(Sprites sprites);
    // Restarts a synchronised pass and schedules the next one.
    void SyncedPlay();

    float FPS() const { return _framesPerSecond; }
    void SetFPS(float framesPerSecond) { _framesPerSecond = framesPerSecond; }
    kor::AnimationMode AnimationMode() const { return _animationMode; }
    // A different mode is stored and the counters reset.
    void SetAnimationMode(kor::AnimationMode mode);
    float WaitAtEndSeconds() const { return _waitAtEndSeconds; }
    // A value not approximately equal to the current one is stored and the counters reset.
    void SetWaitAtEndSeconds(float seconds);
    bool PlayOnStart() const { return _playOnStart; }
    void SetPlayOnStart(bool playOnStart) { _playOnStart = playOnStart; }
    float SyncInterval() const { return _syncInterval; }
    void SetSyncInterval(float seconds) { _syncInterval = seconds; }
    DeltaTimeType GetDeltaTimeType() const { return _deltaTimeType; }
    void SetDeltaTimeType(DeltaTimeType type) { _deltaTimeType = type; }
    bool IsPlaying() const { return _isPlaying; }
    const Sprites& GetSprites() const { return _sprites; }
    // The frame shown (or to be shown at the next Animate).
    std::int32_t SpriteIndex() const { return _spriteIndex; }

protected:
    AnimatedSpriteBase() = default;
    // Shows one frame.
    virtual void UpdateSprite(const engine::Sprite* sprite) = 0;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetCounters();
    void Advance();
    void ScheduleSyncedPlay(double phase);

    float _framesPerSecond = 12;
    Sprites _sprites;
    bool _playOnStart = true;
    kor::AnimationMode _animationMode = kor::AnimationMode::Loop;
    float _waitAtEndSeconds = 0;
    float _syncInterval = 0;
    DeltaTimeType _deltaTimeType = DeltaTimeType::Unscaled;
    std::int32_t _spriteIndex = 0;
    bool _isPlaying = false;
    float _currentTime = 0;
    float _lastFrameTime = 0;
    std::int32_t _pingpongSign = 0;
    float _waitUntilTime = 0;
};

}  // namespace kor
