/*
 * Moves the characters of several texts along one repeating curve. Play checks the clock and the
 * timing values, then starts a coroutine that passes each frame's animation delta to StepWave.
 * That advances a phase shared by the texts, reads each text's characters afresh and writes their
 * offsets back.
 */
#include "presentation/popups/PopupHeader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "foundation/time/DeltaTimeType.h"
#include "foundation/time/Timing.h"

namespace kor {

void PopupHeader::Play() {
    Stop();
    if (_timing == nullptr) {
        engine::Log::Error("PopupHeader: Play before Initialize; the wave does not start");
        return;
    }
    // Written as negated comparisons so that NaN is refused too.
    if (!(_animationDuration > 0) || !(_loopDelay >= 0)) {
        engine::Log::Error("PopupHeader: the animation duration must be above 0 and the loop delay not below 0; "
                           "the wave does not start");
        return;
    }
    _phase = 1;
    _animationRoutine = StartCoroutine(AnimationRoutine());
}

void PopupHeader::Stop() {
    if (_animationRoutine.IsRunning()) StopCoroutine(_animationRoutine);
    _animationRoutine = {};
}

engine::Routine PopupHeader::AnimationRoutine() {
    for (;;) {
        StepWave(_timing->GetDeltaTime(DeltaTimeType::Animation));
        co_yield engine::NextFrame();
    }
}

void PopupHeader::StepWave(float deltaTime) {
    const float speed = 1.0f / _animationDuration;
    // The curve takes one phase unit and the delay the rest: a duration of 2 and a delay of 1 give
    // speed 0.5 and period 1.5, which is 3 seconds a cycle.
    const float period = _loopDelay * speed + 1.0f;
    _phase = std::fmod(_phase + deltaTime * speed, period);
    for (const auto& text : _texts) {
        float minX = 0;
        float maxX = 0;
        _characters.clear();
        if (!text->ReadCharacters(_characters, minX, maxX) || _characters.empty()) continue;
        std::size_t count = 0;
        for (const auto& character : _characters) count = std::max(count, character.Index + 1);
        // Indices count blanks as well, so characters without an entry keep this zero.
        _offsets.assign(count, 0.0f);
        // The left edge is at phase 1 + t, the right edge at t: a feature of the curve reaches the
        // left characters first. A text one glyph wide has no span: its character is at the left edge.
        const float span = maxX - minX;
        for (const auto& character : _characters) {
            const float along = span > 0 ? (character.AnchorX - minX) / span : 0.0f;
            // With period 2 and phase 1, the left edge gets 2, wrapped to 0 where the curve
            // starts, while the right edge gets 1, where it ends.
            float phase = std::fmod(1.0f - along + _phase, period);
            // fmod keeps the sign of its first operand, so a negative phase is moved back into the
            // period.
            if (phase < 0) phase += period;
            _offsets[character.Index] = _curve.Evaluate(phase) * _curveScale;
        }
        text->SetCharacterOffsets(_offsets);
    }
}

}  // namespace kor
