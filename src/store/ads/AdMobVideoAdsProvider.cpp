/*
 * Drives the network adapter through three phases: a one-time initialisation, a caching request
 * that only resets state when the kind of ad changes, and the client's callbacks. A load failure
 * leads to one timed retry, a load clears the back-off, and a close is passed to the routine
 * runner, which then reports the result to the stored callback.
 */
#include "store/ads/AdMobVideoAdsProvider.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "presentation/screens/ScreenView.h"
#include "store/ads/AdMobManager.h"

namespace kor {

engine::Routine AdMobVideoAdsProvider::Initialize() {
    if (_state != AdProviderState::None) co_return;
    // The state is shared by the whole class, so a second adapter that gets here meanwhile returns
    // at once. A failure puts it back to None, which lets a later call try again.
    _state = AdProviderState::Initializing;
    try {
        AdMobManager::Initialize();
        _state = AdProviderState::Initialized;
    } catch (const std::exception& error) {
        _state = AdProviderState::None;
        engine::Log::Error(std::string("[AdMobVideoAdsProvider] Failed to Initialize AdMob. Error: ") + error.what());
    }
}

engine::Routine AdMobVideoAdsProvider::StartCaching(AdSequenceType sequenceType) {
    if (_state != AdProviderState::Initialized) {
        engine::Log::Warning("AdMobVideoAdsProvider is not yet initialized!");
        co_return;
    }
    if (sequenceType != _sequenceType) {
        // A new kind of ad drops the one held; without a network client none is requested.
        StopLoadingRoutines();
        _adState = AdState::None;
        _completed = false;
        _clicked = false;
        _sequenceType = sequenceType;
    }
}

void AdMobVideoAdsProvider::StopLoadingRoutines() {
    if (_retryRoutine) _routineRunner->StopCoroutine(*_retryRoutine);
    // An empty slot is what lets TrySchedulingDelayedCachingRoutine start a new retry.
    _retryRoutine.reset();
    _loaded = false;
}

void AdMobVideoAdsProvider::TrySchedulingDelayedCachingRoutine() {
    if (_retryRoutine) return;
    // From zero, the first failure sets 5 and waits 10 seconds, the next sets 10 and waits 15; at
    // the cap of 120 the wait stays 125.
    _backOffSeconds = std::min(_backOffSeconds + 5.0, MaxBackOffSeconds);
    const double seconds = _backOffSeconds + 5.0;
    _retryRoutine = _routineRunner->StartCoroutine(RetryCachingRoutine(seconds));
    engine::Log::Warning("[AdMobVideoAdsProvider] Ad Failed To Load. Retrying in " + std::to_string(static_cast<std::int64_t>(seconds)) + " seconds");
}

engine::Routine AdMobVideoAdsProvider::RetryCachingRoutine(double seconds) {
    co_yield engine::WaitForSecondsRealtime(static_cast<float>(seconds));
    // Without a network client the retry has no ad to request; it only frees the slot for the next.
    _retryRoutine.reset();
}

void AdMobVideoAdsProvider::OnRewardedAdLoaded() {
    _backOffSeconds = 0.0;
    _loaded = true;
}

void AdMobVideoAdsProvider::OnRewardedAdClosed() {
    _routineRunner->Invoke([this] { ExecuteVideoWatchOnMainThread(); }, 0.0f, false);
}

void AdMobVideoAdsProvider::ExecuteVideoWatchOnMainThread() {
    // Both flags are copied before the reset, so the callback gets this ad's result while the
    // adapter is already clear for the next.
    const bool completed = _completed;
    const bool clicked = _clicked;
    _adState = AdState::None;
    _completed = false;
    _clicked = false;
    _loaded = false;
    _availabilityChanged.Invoke(*this);
    ScreenView::PopScreenView("video_admob");
    // Taken out of the member first: a callback that sets a new one is not overwritten, and a
    // second close finds nothing to call.
    AdWatchedCallback callback = std::move(_watchedCallback);
    _watchedCallback = {};
    if (callback) callback(completed, clicked);
}

}  // namespace kor
