// The splash scene's title animation: the title fades in and holds; at its end the animation calls
// its finished handler (the splash loader's FinishedPlaying). The trigger "Skip" jumps to the end
// state at once, without calling the handler (the skip itself ends the splash).
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "foundation/messaging/Callback.h"

namespace kor {

class SplashAnimator final : public engine::Component {
public:
    static constexpr float DefaultFadeInDuration = 1.2f;
    static constexpr float DefaultLength = 3.0f;

    // The element that fades in (not owned).
    void SetTitle(engine::Graphic* title);
    void SetFinishedHandler(Callback<void()> handler) { _finished = std::move(handler); }
    void SetFadeInDuration(float seconds) { _fadeInDuration = seconds; }
    void SetLength(float seconds) { _length = seconds; }

    // Triggers known: "Skip".
    void SetTrigger(std::string_view trigger);

    float Time() const { return _time; }
    bool IsFinished() const { return _ended; }

protected:
    void Start() override;
    void Update() override;

private:
    void Show(float alpha);

    engine::Handle<engine::Graphic> _title;
    Callback<void()> _finished;
    float _fadeInDuration = DefaultFadeInDuration;
    float _length = DefaultLength;
    float _time = 0.0f;
    bool _ended = false;
};

}  // namespace kor
