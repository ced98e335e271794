// One purchasable item as the store knows it: its identifier and the custom properties the
// catalogue gives it. Built from the product's stored metadata; the game's own product type
// (QuenStoreProduct) derives what the game asks about from the custom properties.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"

namespace kor {

class StoreProduct {
public:
    static constexpr std::string_view IdentifierKey = "ProductIdentifier";
    static constexpr std::string_view CustomPropertiesKey = "CustomProperties";

    // Applies Update to the metadata. A derived type that extends Update calls its own Update from
    // its constructor (a base constructor cannot reach the derived one).
    explicit StoreProduct(const StorageDictionary& metadata);
    virtual ~StoreProduct() = default;

    const std::string& Identifier() const { return _identifier; }
    // The product owns its map: every update builds a new one.
    const std::map<std::string, std::string>& CustomProperties() const { return _customProperties; }

    // Replaces the fields by the metadata's values, or their defaults ("unknown", no custom
    // properties) when keys are missing. A stored value of another kind is an error.
    virtual void Update(const StorageDictionary& metadata);

private:
    void ReadFields(const StorageDictionary& metadata);

    std::string _identifier = "unknown";
    std::map<std::string, std::string> _customProperties;
};

}  // namespace kor
