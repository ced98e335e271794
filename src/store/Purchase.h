// A paid product that has not been granted yet. Its transaction identifier is the publisher's order
// id when the product came from a claimed order (empty for a grant without an order), so two
// purchases of one product stay apart.
#pragma once

#include <string>

namespace kor {

class QuenStoreProduct;

struct Purchase {
    // The catalogue's product (not owned; the catalogue keeps every product for the process).
    const QuenStoreProduct* Product = nullptr;
    std::string TransactionID;
    bool Validated = true;

    // "[Purchase: TransactionID=..., Product=...]", for diagnostics.
    std::string ToString() const;
};

}  // namespace kor
