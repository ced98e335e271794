// One row of the publisher's price table: a store product as the payment channel sells it, with the
// name shown there and its price in yuan. The table lists every product the game sells, by the same
// identifiers as the store's catalogue.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kor {

struct PayProduct {
    // The payment channel takes the price in its own unit: this many per yuan.
    static constexpr std::int32_t PaymentAmountPerYuan = 50000;

    // An empty description is stored as "EMPTY" (the channel refuses empty names).
    PayProduct(std::string productIdentifier, std::string name, std::string description, std::int32_t yuan);

    std::int32_t type = 0;
    std::string productId;
    std::string productName;
    std::string productDesc;
    std::int32_t price = 0;
    // The amount handed to the payment channel: price × PaymentAmountPerYuan.
    std::int32_t price_ZD = 0;

    // The 53 rows, in the publisher's order.
    static const std::vector<PayProduct>& PriceTable();
};

}  // namespace kor
