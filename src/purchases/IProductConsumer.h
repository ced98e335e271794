// Everything that grants a purchased store product implements this; the purchase handling picks the
// consumer by the product's category.
#pragma once

namespace kor {

class QuenStoreProduct;

class IProductConsumer {
public:
    virtual ~IProductConsumer() = default;
    // True when the product was granted; false when this consumer cannot grant it (the purchase then
    // stays unconsumed).
    virtual bool ConsumeProduct(const QuenStoreProduct& product) = 0;
    // Whether ConsumeProduct would grant the product now: a product that could not be granted is not
    // sold, so no payment is taken for it.
    virtual bool CanConsumeProduct(const QuenStoreProduct& product) const = 0;
};

}  // namespace kor
