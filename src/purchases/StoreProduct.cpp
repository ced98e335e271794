/*
 * Copies a product's metadata into typed fields, writes the fields back and orders products by
 * price. The constructor and Update share the non-virtual ReadFields, so a new product and an
 * updated one get the same defaults. Serialize writes the keys that ReadFields reads; a field
 * added to one of them needs adding to the other, or its value is lost between saving and loading.
 */
#include "purchases/StoreProduct.h"

namespace kor {

StoreProduct::StoreProduct(const StorageDictionary& metadata) { ReadFields(metadata); }

void StoreProduct::Update(const StorageDictionary& metadata) { ReadFields(metadata); }

void StoreProduct::ReadFields(const StorageDictionary& metadata) {
    _available = metadata.Get<bool>(AvailableKey, false);
    // The fallback repeats the member's initial value, so a product without an identifier still
    // has a printable one.
    _identifier = metadata.Get<std::string>(IdentifierKey, std::string("unknown"));
    _title = metadata.Get<std::string>(TitleKey, std::string());
    _description = metadata.Get<std::string>(DescriptionKey, std::string());
    _price = metadata.Get<Decimal>(PriceKey, Decimal());
    _currencyCode = metadata.Get<std::string>(CurrencyCodeKey, std::string());
    _formattedPrice = metadata.Get<std::string>(FormattedPriceKey, std::string());
    _dollarPrice = metadata.Get<Decimal>(DollarPriceKey, Decimal());
    _euroPrice = metadata.Get<Decimal>(EuroPriceKey, Decimal());
    // Checked first: reading a missing dictionary would store an empty one in the metadata.
    _customProperties = metadata.Contains(CustomPropertiesKey)
                            ? metadata.GetDictionary<std::string>(CustomPropertiesKey)
                            : std::map<std::string, std::string>{};
}

StorageDictionary StoreProduct::Serialize() const {
    StorageDictionary stored;
    stored.Set(IdentifierKey, _identifier);
    stored.Set(TitleKey, _title);
    stored.Set(DescriptionKey, _description);
    stored.Set(PriceKey, _price);
    stored.Set(CurrencyCodeKey, _currencyCode);
    stored.Set(FormattedPriceKey, _formattedPrice);
    stored.Set(EuroPriceKey, _euroPrice);
    stored.Set(DollarPriceKey, _dollarPrice);
    stored.Set(CustomPropertiesKey, _customProperties);
    stored.Set(AvailableKey, _available);
    return stored;
}

std::string StoreProduct::ToString() const {
    return "[StoreProduct: " + _identifier + "; Available: " + (_available ? "True" : "False") + "]";
}

// This product's own prices choose which price is compared. With a price of 0 and a euro price of
// 2.99, against a euro price of 4.99, the result is negative, whatever the other product's main
// price is.
int StoreProduct::CompareTo(const StoreProduct& other) const {
    const Decimal zero;
    if (Decimal::Compare(_price, zero) > 0) return Decimal::Compare(_price, other._price);
    if (Decimal::Compare(_euroPrice, zero) > 0) return Decimal::Compare(_euroPrice, other._euroPrice);
    if (Decimal::Compare(_dollarPrice, zero) > 0) return Decimal::Compare(_dollarPrice, other._dollarPrice);
    return 0;
}

}  // namespace kor
