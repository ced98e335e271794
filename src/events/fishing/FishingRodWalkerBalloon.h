// The walker balloon that hands out one fishing rod, which is what usually starts the fishing event.
// The game registers its creator with the walker-balloon factory of every normal island.
#pragma once

#include "buildings/balloons/WalkerBalloon.h"
#include "buildings/balloons/WalkerBalloonFactory.h"

namespace kor {

class FishingRodWalkerBalloon final : public WalkerBalloon {
public:
    using WalkerBalloon::WalkerBalloon;
    void OnCollected() override;

    // The factory's creator of this kind.
    static WalkerBalloonFactory::Creator Creator();
};

}  // namespace kor
