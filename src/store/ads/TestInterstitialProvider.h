// The simulated interstitial network (development builds and tests; the game registers none).
#pragma once

#include "store/ads/SimulatedAdProvider.h"

namespace kor {

struct TestInterstitialProviderKind {
    static constexpr AdType Type = AdType::Interstitial;
    static constexpr AdProviderType ProviderType = AdProviderType::TestInterstitial;
    static constexpr const char* Name = "TestInterstitialProvider";
    inline static AdProviderState State = AdProviderState::None;
};

class TestInterstitialProvider final : public SimulatedAdProvider<TestInterstitialProviderKind> {
public:
    using SimulatedAdProvider::SimulatedAdProvider;
};

}  // namespace kor
