// The rewarded-video adapter of the ad network. The network's client is not in this build: the adapter
// initialises, follows the kind of ad the pool asks for, and never has an ad ready, so no video is
// ever shown through the pool (rewarded videos go to the publisher's ad plugin instead). The client's
// callbacks (an ad loaded, failed to load, left the application, closed) stand ready for a client to
// call: a failed load retries with a growing back-off, and a closed ad reports back on the main thread.
#pragma once

#include <optional>

#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "store/ads/AdState.h"
#include "store/ads/IAdProvider.h"

namespace kor {

class AdMobVideoAdsProvider final : public IAdProvider {
public:
    static constexpr double MaxBackOffSeconds = 120.0;
    static constexpr bool TagForChildDirectedTreatmentEnabled = true;

    // The runner is not owned.
    explicit AdMobVideoAdsProvider(RoutineRunner& routineRunner) : _routineRunner(&routineRunner) {}

    bool IsReady() const override { return false; }
    kor::AdType AdType() const override { return AdType::Video; }
    kor::AdProviderType AdProviderType() const override { return AdProviderType::AdMobVideo; }
    kor::AdProviderState AdProviderState() const override { return _state; }
    void AddAvailabilityChangedHandler(AdAvailabilityChangedEventHandler handler) override {
        _availabilityChanged.Add(std::move(handler));
    }
    void RemoveAvailabilityChangedHandler(const AdAvailabilityChangedEventHandler& handler) override {
        _availabilityChanged.Remove(handler);
    }
    engine::Routine Initialize() override;
    void Release() override {}
    engine::Routine StartCaching(AdSequenceType sequenceType) override;
    bool ShowAd(AdWatchedCallback) override { return false; }

    AdSequenceType CurrentSequenceType() const { return _sequenceType; }

    // The network client's callbacks.
    // A load failed: unless a retry already waits, grows the back-off by 5 seconds (at most
    // MaxBackOffSeconds) and retries caching after the back-off plus 5 seconds of real time.
    void TrySchedulingDelayedCachingRoutine();
    // An ad is loaded: the back-off starts over.
    void OnRewardedAdLoaded();
    // The player followed the ad out of the application.
    void OnAdLeavingApplication() { _clicked = true; }
    // The ad closed (on the client's thread): the result is reported on the main thread.
    void OnRewardedAdClosed();
    // The player watched the ad to its end (the client's reward callback).
    void OnUserEarnedReward() { _completed = true; }

    bool IsLoaded() const { return _loaded; }
    double BackOffSeconds() const { return _backOffSeconds; }
    bool RetryScheduled() const { return _retryRoutine.has_value(); }
    // Tests and the client: the callback a shown ad reports to.
    void SetWatchedCallback(AdWatchedCallback callback) { _watchedCallback = std::move(callback); }
    // Tests: the class-wide state as at a fresh application start.
    static void ResetForTesting() { _state = AdProviderState::None; }

private:
    engine::Routine RetryCachingRoutine(double seconds);
    void ExecuteVideoWatchOnMainThread();
    void StopLoadingRoutines();

    RoutineRunner* _routineRunner;  // not owned
    double _backOffSeconds = 0.0;
    bool _loaded = false;
    std::optional<RoutineRunner::RoutineId> _retryRoutine;
    AdWatchedCallback _watchedCallback;
    AdSequenceType _sequenceType = AdSequenceType::Unknown;
    AdState _adState = AdState::None;
    bool _completed = false;
    bool _clicked = false;
    Event<void(IAdProvider& provider)> _availabilityChanged;
    // Class-wide: a new game's pool finds the network initialised.
    inline static kor::AdProviderState _state = AdProviderState::None;
};

}  // namespace kor
