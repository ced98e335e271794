// The balloon that pays cash: a uniform whole amount in [20a, 50a), a = max(1, level / 10).
#pragma once

#include "buildings/balloons/WalkerBalloon.h"

namespace kor {

class CashWalkerBalloon final : public WalkerBalloon {
public:
    using WalkerBalloon::WalkerBalloon;
    void OnCollected() override;
};

}  // namespace kor
