// The animated title of a celebratory popup (level up, treasure chests): the characters of its
// texts ride a wave that runs along each text from left to right, then rest for a pause, then the
// wave comes again. The wave's shape is a curve read over the phase 0..1; it runs on the animation
// clock, so it follows the clock's speed-up like every interface animation. The popups that own a
// header initialise it, play it when they show it and stop it when they close.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Routine.h"
#include "presentation/popups/PopupHeaderText.h"

namespace kor {

class Timing;

class PopupHeader final : public engine::Component {
public:
    PopupHeader() { SetReceivesFrameCalls(false); }

    // The texts animated together, each on its own bounds (owned: adapters over the labels).
    void AddText(std::unique_ptr<PopupHeaderText> text) { _texts.push_back(std::move(text)); }
    std::size_t TextCount() const { return _texts.size(); }
    // Vertical offset over the wave's phase, times the scale (interface units).
    void SetCurve(engine::AnimationCurve curve) { _curve = std::move(curve); }
    void SetCurveScale(float scale) { _curveScale = scale; }
    // Seconds the wave takes to advance one phase unit; the rest between two waves.
    void SetAnimationDuration(float seconds) { _animationDuration = seconds; }
    void SetLoopDelay(float seconds) { _loopDelay = seconds; }

    // The game clocks (not owned; the game outlives its scenes). Call before Play.
    void Initialize(const Timing& timing) { _timing = &timing; }
    // Restarts the wave from its first phase. Refused with an error without the clocks or with a
    // duration that is not above 0 (the wave would never advance, or leap without end).
    void Play();
    // Stops the wave; the characters keep the offsets of the last frame until the texts are rebuilt.
    void Stop();
    bool IsPlaying() const { return _animationRoutine.IsRunning(); }

    // The current phase t (starts at 1) and one step of the wave by an animation-clock delta; what
    // the routine does every frame.
    float Phase() const { return _phase; }
    void StepWave(float deltaTime);

private:
    engine::Routine AnimationRoutine();

    std::vector<std::unique_ptr<PopupHeaderText>> _texts;
    // A single hump: up and back down over the phase 0..1, flat outside it.
    engine::AnimationCurve _curve{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    float _curveScale = 10;
    float _animationDuration = 1;
    float _loopDelay = 1;
    const Timing* _timing = nullptr;
    engine::Coroutine _animationRoutine;
    float _phase = 1;
    std::vector<PopupHeaderText::Character> _characters;  // reused every frame
    std::vector<float> _offsets;
};

}  // namespace kor
