// A complete simulated ad network for development builds and tests: it initialises at once, "loads"
// an ad in 2 seconds of game time and "shows" it for 1 second, then reports it watched and clicked.
// TestVideoProvider and TestInterstitialProvider are its two kinds; each kind keeps its
// initialisation class-wide, as a real network's client does.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "store/ads/AdState.h"
#include "store/ads/IAdProvider.h"

namespace kor {

// Kind: a struct with the constants AdType, ProviderType and Name, and a `static AdProviderState State`.
template <class Kind>
class SimulatedAdProvider : public IAdProvider {
public:
    static constexpr float LoadSeconds = 2.0f;
    static constexpr float ShowSeconds = 1.0f;

    // The runner is not owned and outlives the adapter's routines.
    explicit SimulatedAdProvider(RoutineRunner& routineRunner) : _routineRunner(&routineRunner) {}

    bool IsReady() const override { return Kind::State == AdProviderState::Initialized && _adState == AdState::Available; }
    kor::AdType AdType() const override { return Kind::Type; }
    kor::AdProviderType AdProviderType() const override { return Kind::ProviderType; }
    kor::AdProviderState AdProviderState() const override { return Kind::State; }
    void AddAvailabilityChangedHandler(AdAvailabilityChangedEventHandler handler) override {
        _availabilityChanged.Add(std::move(handler));
    }
    void RemoveAvailabilityChangedHandler(const AdAvailabilityChangedEventHandler& handler) override {
        _availabilityChanged.Remove(handler);
    }

    engine::Routine Initialize() override {
        Kind::State = AdProviderState::Initialized;
        co_return;
    }
    void Release() override {}

    engine::Routine StartCaching(AdSequenceType sequenceType) override {
        if (Kind::State != AdProviderState::Initialized) {
            engine::Log::Warning(std::string(Kind::Name) + " is not yet initialized!");
            co_return;
        }
        co_yield LoadAd(sequenceType);
    }

    engine::Routine LoadAd(AdSequenceType sequenceType) {
        // An ad held or showing of that kind is kept. A request still marked as running was cut off
        // (the pool restarts its caching after every show) and is made again.
        if ((_adState == AdState::Available || _adState == AdState::Showing) && _sequenceType == sequenceType) co_return;
        _adState = AdState::Requesting;
        _sequenceType = sequenceType;
        co_yield engine::WaitForSeconds(LoadSeconds);
        _adState = AdState::Available;
        _availabilityChanged.Invoke(*this);
    }

    bool ShowAd(AdWatchedCallback callback) override {
        _adState = AdState::Showing;
        _availabilityChanged.Invoke(*this);
        if (Kind::Type == AdType::Interstitial) engine::Log::Info(std::string("[") + Kind::Name + "] Playing interstitial");
        _routineRunner->Invoke(
            [this, callback = std::move(callback)] {
                _adState = AdState::None;
                if (callback) callback(true, true);
                _availabilityChanged.Invoke(*this);
            },
            ShowSeconds, false);
        return true;
    }

    kor::AdState AdState() const { return _adState; }
    static void ResetForTesting() { Kind::State = AdProviderState::None; }

private:
    RoutineRunner* _routineRunner;  // not owned
    kor::AdState _adState = AdState::None;
    AdSequenceType _sequenceType = AdSequenceType::Unknown;
    Event<void(IAdProvider& provider)> _availabilityChanged;
};

}  // namespace kor
