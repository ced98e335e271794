// A balloon whose tap advises on the island's balance: offered while one of the current island's
// counters outgrows another by more than 4; its popup's green button opens the shop on the tab that
// sells the remedy. The three kinds differ only in their row of the table in the source.
#pragma once

#include "buildings/balloons/WalkerBalloon.h"

namespace kor {

class IslandAdviceWalkerBalloon : public WalkerBalloon {
public:
    // The difference (first minus second counter) that the island must exceed.
    static constexpr std::int32_t MaxImbalance = 4;

    bool IsAvailable() override;
    void OnCollected() override;
    Callback<void()> PopupAction() const override;

protected:
    using WalkerBalloon::WalkerBalloon;
};

// Population outgrows the jobs: build commercial buildings.
class UnemployedWalkerBalloon final : public IslandAdviceWalkerBalloon {
public:
    using IslandAdviceWalkerBalloon::IslandAdviceWalkerBalloon;
};

// Jobs outgrow the housing: build homes.
class ResidentialWalkerBalloon final : public IslandAdviceWalkerBalloon {
public:
    using IslandAdviceWalkerBalloon::IslandAdviceWalkerBalloon;
};

// Housing outgrows the happiness: build community buildings.
class CommunityWalkerBalloon final : public IslandAdviceWalkerBalloon {
public:
    using IslandAdviceWalkerBalloon::IslandAdviceWalkerBalloon;
};

}  // namespace kor
