// One purchasable item as the store knows it: identifier, shop texts, prices, an availability flag
// and the custom properties the catalogue gives it. Built from the product's stored metadata and
// stored back into a dictionary of the same keys; the game's own product type (QuenStoreProduct)
// derives what the game asks about from the custom properties.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/Decimal.h"

namespace kor {

class StoreProduct {
public:
    static constexpr std::string_view AvailableKey = "Available";
    static constexpr std::string_view IdentifierKey = "ProductIdentifier";
    static constexpr std::string_view TitleKey = "ProductTitle";
    static constexpr std::string_view DescriptionKey = "ProductDescription";
    static constexpr std::string_view PriceKey = "ProductPrice";
    static constexpr std::string_view CurrencyCodeKey = "ProductCurrencyCode";
    static constexpr std::string_view FormattedPriceKey = "ProductFormattedPrice";
    static constexpr std::string_view DollarPriceKey = "ProductDollarPrice";
    static constexpr std::string_view EuroPriceKey = "ProductEuroPrice";
    static constexpr std::string_view CustomPropertiesKey = "CustomProperties";

    // Applies Update to the metadata. A derived type that extends Update calls its own Update from
    // its constructor (a base constructor cannot reach the derived one).
    explicit StoreProduct(const StorageDictionary& metadata);
    virtual ~StoreProduct() = default;

    bool Available() const { return _available; }
    void SetAvailable(bool available) { _available = available; }
    const std::string& Identifier() const { return _identifier; }
    void SetIdentifier(std::string identifier) { _identifier = std::move(identifier); }
    const std::string& Title() const { return _title; }
    void SetTitle(std::string title) { _title = std::move(title); }
    const std::string& Description() const { return _description; }
    void SetDescription(std::string description) { _description = std::move(description); }
    const Decimal& Price() const { return _price; }
    void SetPrice(const Decimal& price) { _price = price; }
    const std::string& CurrencyCode() const { return _currencyCode; }
    void SetCurrencyCode(std::string code) { _currencyCode = std::move(code); }
    const std::string& FormattedPrice() const { return _formattedPrice; }
    void SetFormattedPrice(std::string text) { _formattedPrice = std::move(text); }
    const Decimal& DollarPrice() const { return _dollarPrice; }
    void SetDollarPrice(const Decimal& price) { _dollarPrice = price; }
    const Decimal& EuroPrice() const { return _euroPrice; }
    void SetEuroPrice(const Decimal& price) { _euroPrice = price; }
    // The product owns its map: every update builds a new one.
    const std::map<std::string, std::string>& CustomProperties() const { return _customProperties; }
    void SetCustomProperties(std::map<std::string, std::string> properties) {
        _customProperties = std::move(properties);
    }

    // "[StoreProduct: {identifier}; Available: {True|False}]", for diagnostics.
    virtual std::string ToString() const;
    // By this product's first positive price of Price, EuroPrice, DollarPrice (that same price of
    // the other product); 0 when this product has none. Negative sorts this product first.
    virtual int CompareTo(const StoreProduct& other) const;
    // Replaces every field by the metadata's value, or its default ("unknown", zero prices, not
    // available, no custom properties) when the key is missing. A stored value of another kind is an
    // error.
    virtual void Update(const StorageDictionary& metadata);
    // A new dictionary with every stored field.
    virtual StorageDictionary Serialize() const;

private:
    void ReadFields(const StorageDictionary& metadata);

    bool _available = false;
    std::string _identifier = "unknown";
    std::string _title;
    std::string _description;
    Decimal _price;
    std::string _currencyCode;
    std::string _formattedPrice;
    Decimal _dollarPrice;
    Decimal _euroPrice;
    std::map<std::string, std::string> _customProperties;
};

}  // namespace kor
