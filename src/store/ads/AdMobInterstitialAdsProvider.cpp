/*
 * Turns an ad client's load and close callbacks into one pending retry wait, a shared ad state and
 * handler calls made through the routine runner. The retry wait itself requests no ad; when it
 * ends, another failure can schedule a new one.
 */
#include "store/ads/AdMobInterstitialAdsProvider.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "device/User.h"
#include "engine/core/Log.h"
#include "presentation/screens/ScreenView.h"
#include "store/AdMobInterstitialAdsProperties.h"

namespace kor {

const std::string& AdMobInterstitialAdsProvider::AdId() const {
    return _user->IsPayingUser() ? _properties->PlaystorePayerAdId() : _properties->PlaystoreNonPayerAdId();
}

void AdMobInterstitialAdsProvider::TrySchedulingDelayedCachingRoutine(bool applyBackOff) {
    if (_retryRoutine) return;
    double seconds = 5.0;
    // The first backed-off failure waits 10 seconds (0 + 5, then + 5), the next 15, up to 125;
    // calls rejected above do not grow it.
    if (applyBackOff) {
        _backOffSeconds = std::min(_backOffSeconds + 5.0, MaxBackOffSeconds);
        seconds = _backOffSeconds + 5.0;
    }
    _retryRoutine = _routineRunner->StartCoroutine(RetryCachingRoutine(seconds));
    engine::Log::Warning("[AdMobInterstitialAdsProvider] Ad Failed To Load. Retrying in " +
                         std::to_string(static_cast<std::int64_t>(seconds)) + " seconds");
}

engine::Routine AdMobInterstitialAdsProvider::RetryCachingRoutine(double seconds) {
    co_yield engine::WaitForSecondsRealtime(static_cast<float>(seconds));
    // Without a network client there is no ad to request again; the slot is free for the next retry.
    _retryRoutine.reset();
}

void AdMobInterstitialAdsProvider::OnAdLoaded() {
    // State is updated before the announcement is handed over, so handlers find the ad available.
    _backOffSeconds = 0.0;
    _finishedLoading = true;
    _adState = AdState::Available;
    _routineRunner->Invoke([this] { _availabilityChanged.Invoke(); }, 0.0f, false);
}

void AdMobInterstitialAdsProvider::OnAdClosed() {
    _routineRunner->Invoke([this] { ExecuteVideoWatchOnMainThread(); }, 0.0f, false);
}

void AdMobInterstitialAdsProvider::ExecuteVideoWatchOnMainThread() {
    // Emptied before the call, so a callback may set its successor and a repeated close reports
    // nothing.
    auto callback = std::move(_callback);
    _callback = {};
    if (callback) callback(true, false);
    ScreenView::PopScreenView("interstitial_admob");
}

}  // namespace kor
