// Lets an animation play sound effects: its events call TriggerSfx with a clip, which plays through
// the audio manager (so the sound-effects setting applies) unless the trigger is silenced.
#pragma once

#include "engine/core/Component.h"
#include "presentation/audio/Clip.h"

namespace kor {

class AnimationSfxTrigger final : public engine::Component {
public:
    AnimationSfxTrigger() { SetReceivesFrameCalls(false); }

    // Plays the clip (not one at a time, full volume, no delay) while active.
    void TriggerSfx(Clip clip);
    // A view silences its animation's sounds with false.
    void SetActive(bool active) { _active = active; }
    bool IsActive() const { return _active; }

private:
    bool _active = true;
};

}  // namespace kor
