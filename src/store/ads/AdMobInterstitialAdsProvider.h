// The interstitial adapter of the ad network, for a network client that this build does not have: it
// picks the ad unit for paying or non-paying players from the configuration, and answers the client's
// callbacks (a failed load retries after a growing back-off, a loaded ad is announced on the main
// thread, a closed ad reports back once). Nothing registers it with the ad pool, since no client
// would ever load an ad through it.
#pragma once

#include <optional>
#include <string>

#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "store/ads/AdState.h"

namespace kor {

class AdMobInterstitialAdsProperties;
class User;

class AdMobInterstitialAdsProvider {
public:
    static constexpr double MaxBackOffSeconds = 120.0;

    // None of them is owned; all outlive the adapter.
    AdMobInterstitialAdsProvider(RoutineRunner& routineRunner, const User& user,
                                 const AdMobInterstitialAdsProperties& properties)
        : _routineRunner(&routineRunner), _user(&user), _properties(&properties) {}
    AdMobInterstitialAdsProvider(const AdMobInterstitialAdsProvider&) = delete;
    AdMobInterstitialAdsProvider& operator=(const AdMobInterstitialAdsProvider&) = delete;

    // The store's ad unit: the payers' one for a player who ever paid, else the non-payers' one.
    const std::string& AdId() const;
    // The client decides whether it has an ad; the adapter never holds one back.
    bool IsReady() const { return true; }

    // A load failed: unless a retry already waits, retries after 5 seconds, or with the back-off
    // applied after the grown back-off (5 seconds more each time, at most MaxBackOffSeconds) plus 5.
    void TrySchedulingDelayedCachingRoutine(bool applyBackOff);
    // An ad is loaded: the back-off starts over and the availability is announced on the main thread.
    void OnAdLoaded();
    // The ad closed (on the client's thread): the show's callback learns it on the main thread.
    void OnAdClosed();

    void SetWatchedCallback(Callback<void(bool success, bool clicked)> callback) { _callback = std::move(callback); }
    void AddAvailabilityChangedHandler(Callback<void()> handler) { _availabilityChanged.Add(std::move(handler)); }

    double BackOffSeconds() const { return _backOffSeconds; }
    bool RetryScheduled() const { return _retryRoutine.has_value(); }
    bool FinishedLoading() const { return _finishedLoading; }
    static kor::AdState AdState() { return _adState; }
    // Tests: the class-wide state as at a fresh application start.
    static void ResetForTesting() { _adState = AdState::None; }

private:
    engine::Routine RetryCachingRoutine(double seconds);
    void ExecuteVideoWatchOnMainThread();

    RoutineRunner* _routineRunner;                   // not owned
    const User* _user;                               // not owned
    const AdMobInterstitialAdsProperties* _properties;  // not owned
    double _backOffSeconds = 0.0;
    bool _finishedLoading = false;
    std::optional<RoutineRunner::RoutineId> _retryRoutine;
    Callback<void(bool success, bool clicked)> _callback;
    Event<void()> _availabilityChanged;
    // Class-wide, as the network's client holds one interstitial for the whole application.
    inline static kor::AdState _adState = AdState::None;
};

}  // namespace kor
