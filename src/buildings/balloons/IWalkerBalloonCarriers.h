// The road agents of an island as balloon carriers: how many carry no balloon now, and showing a
// balloon on one of them. Counting and picking walk the agents in one fixed order, so the spawner
// can pick uniformly without gathering them into a list.
#pragma once

#include <cstddef>
#include <memory>

namespace kor {

class WalkerBalloon;

class IWalkerBalloonCarriers {
public:
    virtual ~IWalkerBalloonCarriers() = default;
    virtual std::size_t FreeCarrierCount() const = 0;
    // Shows the balloon on the free carrier at that place among the free ones; it keeps only a weak
    // reference (the spawner owns the balloon) and drops the balloon when it expires.
    virtual void ShowBalloon(std::size_t freeCarrier, const std::shared_ptr<WalkerBalloon>& balloon) = 0;
};

}  // namespace kor
