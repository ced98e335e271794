// What the store's offers ask of the running sale: whether it lowers the price of gold or of cash
// packs, so that they offer the sale packs instead of the regular ones, and when it ends, so that the
// shop and the heads-up display can count it down. The sale manager answers it; while nothing
// implements it no sale runs.
#pragma once

#include <optional>

#include "foundation/values/DateTime.h"

namespace kor {

class ISaleManager {
public:
    virtual ~ISaleManager() = default;

    // The current sale includes gold packs.
    virtual bool HasGoldSale() const = 0;
    // The current sale includes cash packs.
    virtual bool HasCashSale() const = 0;
    // The trusted-clock UTC instant at which the current sale ends; none while no sale runs.
    virtual std::optional<DateTime> CurrentSaleExpiration() const = 0;
};

}  // namespace kor
