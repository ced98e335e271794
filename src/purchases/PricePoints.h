// The price-points text the game ships (and a server could send): "key = value" lines that list the
// store's products. "version" carries the text's version; every other key is a product key and a
// field joined by a dot ("gold50.dollar = 0.99"). The lines of one product follow each other; its
// identifier is its "name" field. Each product becomes the metadata a StoreProduct is built from.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/storage/StorageDictionary.h"

namespace kor {

class PricePoints {
public:
    static constexpr std::string_view VersionKey = "version";

    PricePoints() = delete;

    // One metadata dictionary per product entry, in order; `version` is -1 when the text has none
    // that reads as a 32-bit number. An empty text gives no products.
    static std::vector<StorageDictionary> Parse(std::string_view text, std::int32_t& version);
    // Parse, then whether the list can be used: it is not empty and its first entry has an
    // identifier, a price and custom properties.
    static bool Validate(std::string_view text, std::vector<StorageDictionary>& products, std::int32_t& version);
};

}  // namespace kor
