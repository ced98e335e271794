// The balloon that pays experience: a uniform whole amount in [2a, 5a), a = max(1, level / 10),
// times the server's experience multiplier; offered only below the maximum level.
#pragma once

#include "buildings/balloons/WalkerBalloon.h"

namespace kor {

class XPWalkerBalloon final : public WalkerBalloon {
public:
    using WalkerBalloon::WalkerBalloon;
    bool IsAvailable() override;
    void OnCollected() override;
};

}  // namespace kor
