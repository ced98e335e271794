// The web service as the wheel of fortune reads it, with the token switch and the experience factor
// set by the test.
#pragma once

#include "events/wheel/IWheelOfFortuneWebService.h"
#include "foundation/config/MultiplierType.h"

namespace kor::testing {

class FakeWheelOfFortuneWebService final : public IWheelOfFortuneWebService {
public:
    bool WheelOfFortuneTokenRewardEnabled() const override { return tokensEnabled; }
    const kor::Multipliers& Multipliers() const override { return multipliers; }

    bool tokensEnabled = true;
    kor::Multipliers multipliers;
};

}  // namespace kor::testing
