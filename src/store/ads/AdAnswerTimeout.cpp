#include "store/ads/AdAnswerTimeout.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace kor {

void AdAnswerTimeout::Start(Callback<void()> onExpired) {
    Stop();
    _routine = _runner->StartCoroutine(Wait(std::move(onExpired)));
}

void AdAnswerTimeout::Stop() {
    if (IsRunning()) _runner->StopCoroutine(_routine);
    _routine = {};
}

engine::Routine AdAnswerTimeout::Wait(Callback<void()> onExpired) {
    float waited = 0;
    while (waited < _seconds) {
        co_yield engine::NextFrame();
        waited += std::min(engine::Time::UnscaledDeltaTime(), MaxFrameSeconds);
    }
    // Forgotten before the call: what it runs may start a new wait.
    _routine = {};
    if (onExpired) onExpired();
}

}  // namespace kor
