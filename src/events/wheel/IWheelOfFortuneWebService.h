// What the wheel of fortune reads of the maker's web service: whether token rewards may stand on the
// wheel and the server's experience factor. The web service lies above the events, so it implements
// this and the composition root hands it to the wheel.
#pragma once

#include "foundation/config/Multipliers.h"

namespace kor {

class IWheelOfFortuneWebService {
public:
    virtual ~IWheelOfFortuneWebService() = default;

    // False until the first answer of this run is handled, then the answer's switch (true without one).
    virtual bool WheelOfFortuneTokenRewardEnabled() const = 0;
    virtual const kor::Multipliers& Multipliers() const = 0;
};

}  // namespace kor
