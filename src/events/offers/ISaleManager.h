// What the store's offers ask of the running sale: whether it lowers the price of gold or of cash
// packs, so that they offer the sale packs instead of the regular ones. The sale manager answers it
// once sales can run; while nothing implements it no sale runs.
#pragma once

namespace kor {

class ISaleManager {
public:
    virtual ~ISaleManager() = default;

    // The current sale includes gold packs.
    virtual bool HasGoldSale() const = 0;
    // The current sale includes cash packs.
    virtual bool HasCashSale() const = 0;
};

}  // namespace kor
