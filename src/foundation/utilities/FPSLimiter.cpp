#include "foundation/utilities/FPSLimiter.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace kor {

void FPSLimiter::Awake() {
    SingletonComponent<FPSLimiter>::Awake();
    // A second limiter is being destroyed; it must not reset the frame rate of the first one, whose
    // requesters may hold the unlimited rate.
    if (IsDestroyRequested() || GetGameObject().IsDestroyRequested()) return;
    engine::Object::DontDestroyOnLoad(*this);
    _limitedFPS = LimitedFPSDefault;
    _unlimitedFPS = UnlimitedFPSDefault;
    engine::Time::SetTargetFrameRate(_limitedFPS);
}

void FPSLimiter::PushUnlimitedFPSRequest(const void* requester) {
    if (_unlimitedFPSRequesters.empty()) engine::Time::SetTargetFrameRate(_unlimitedFPS);
    if (std::find(_unlimitedFPSRequesters.begin(), _unlimitedFPSRequesters.end(), requester) ==
        _unlimitedFPSRequesters.end()) {
        _unlimitedFPSRequesters.push_back(requester);
    }
}

void FPSLimiter::PopUnlimitedFPSRequest(const void* requester) {
    std::erase(_unlimitedFPSRequesters, requester);
    if (_unlimitedFPSRequesters.empty()) engine::Time::SetTargetFrameRate(_limitedFPS);
}

}  // namespace kor
