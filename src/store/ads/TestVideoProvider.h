// The simulated rewarded-video network (development builds and tests; the game registers none).
#pragma once

#include "store/ads/SimulatedAdProvider.h"

namespace kor {

struct TestVideoProviderKind {
    static constexpr AdType Type = AdType::Video;
    static constexpr AdProviderType ProviderType = AdProviderType::TestVideo;
    static constexpr const char* Name = "TestVideoProvider";
    inline static AdProviderState State = AdProviderState::None;
};

class TestVideoProvider final : public SimulatedAdProvider<TestVideoProviderKind> {
public:
    using SimulatedAdProvider::SimulatedAdProvider;
};

}  // namespace kor
