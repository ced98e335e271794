/*
 * Drives the title's alpha from summed frame time, with _ended as the latch that stops Update and
 * further triggers.
 */
#include "foundation/loading/SplashAnimator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace kor {

void SplashAnimator::SetTitle(engine::Graphic* title) {
    _title = engine::Handle<engine::Graphic>(title);
    Show(_ended ? 1.0f : 0.0f);
}

void SplashAnimator::SetTrigger(std::string_view trigger) {
    if (trigger != "Skip" || _ended) return;
    _ended = true;
    _time = _length;
    Show(1.0f);
}

void SplashAnimator::Start() { Show(_ended ? 1.0f : 0.0f); }

void SplashAnimator::Update() {
    if (_ended) return;
    _time += engine::Time::DeltaTime();
    // With the default 1.2 s fade, 0.6 s gives alpha 0.5; a zero duration shows the title fully
    // instead of dividing by zero.
    Show(_fadeInDuration > 0.0f ? std::clamp(_time / _fadeInDuration, 0.0f, 1.0f) : 1.0f);
    if (_time < _length) return;
    // Latched before the call, so the handler runs at most once.
    _ended = true;
    if (_finished) _finished();
}

void SplashAnimator::Show(float alpha) {
    engine::Graphic* title = _title.Get();
    if (title == nullptr) return;
    engine::Color color = title->GetColor();
    color.a = alpha;
    title->SetColor(color);
}

}  // namespace kor
