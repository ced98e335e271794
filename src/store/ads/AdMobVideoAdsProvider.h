// The rewarded-video adapter of the ad network. The network's client is not in this build: the adapter
// initialises, follows the kind of ad the pool asks for, and never has an ad ready, so no video is
// ever shown through the pool (rewarded videos go to the publisher's ad plugin instead).
#pragma once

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
    // Tests: the class-wide state as at a fresh application start.
    static void ResetForTesting() { _state = AdProviderState::None; }

private:
    RoutineRunner* _routineRunner;  // not owned
    AdSequenceType _sequenceType = AdSequenceType::Unknown;
    AdState _adState = AdState::None;
    bool _completed = false;
    bool _clicked = false;
    Event<void(IAdProvider& provider)> _availabilityChanged;
    // Class-wide: a new game's pool finds the network initialised.
    inline static kor::AdProviderState _state = AdProviderState::None;
};

}  // namespace kor
