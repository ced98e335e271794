/*
 * Turns the price point text into one metadata dictionary per product. Parse first collects the
 * "key=value" lines in order, then groups neighbouring keys of the form product.field and hands
 * each field to ApplyField; Validate runs Parse and judges the result by its first product. The
 * fields of one product must stand together: a key of another product closes the current one, and
 * a later return to it opens a second dictionary.
 */
#include "purchases/PricePoints.h"

#include <map>
#include <optional>
#include <string>

#include "foundation/application/Log.h"
#include "foundation/config/OrderedStringDictionary.h"
#include "foundation/config/ParsingUtility.h"
#include "foundation/config/TextTrim.h"
#include "purchases/StoreProduct.h"

namespace kor {

namespace {

// "0.00": two places, rounded half away from zero, in the device's decimal separator.
std::string FormatPrice(std::string_view symbol, const Decimal& price) {
    // Adding 0.00 keeps two places on whole prices, so 5 becomes 5.00; 0.125 rounds to 0.13.
    const Decimal twoPlaces = Decimal::Round(price, 2, MidpointRounding::AwayFromZero) + Decimal::Parse("0.00");
    return std::string(symbol) + " " + twoPlaces.ToString(engine::CultureInfo::Current().NumberFormat());
}

// Each currency keeps its own key, but the shared price, formatted text and code come from the
// last one applied: dollar 4.99, then euro 5.49 leaves a price of 5.49 in EUR. A value that does
// not parse changes nothing.
void SetPrice(const StorageDictionary& metadata, std::string_view priceKey, std::string_view symbol,
              std::string_view code, std::string_view value) {
    Decimal price;
    if (!ParsingUtility::TryParseDecimal(value, price)) return;
    metadata.Set(StoreProduct::PriceKey, price);
    metadata.Set(priceKey, price);
    metadata.Set(StoreProduct::FormattedPriceKey, FormatPrice(symbol, price));
    metadata.Set(StoreProduct::CurrencyCodeKey, code);
}

// Applies one field line to the product's metadata; fields the store does not know become custom
// properties.
void ApplyField(const StorageDictionary& metadata, std::map<std::string, std::string>& custom,
                std::string_view field, std::string_view value) {
    // The identifier comes from this field; the part of the key before the dot only groups the
    // lines.
    if (field == "name") {
        metadata.Set(StoreProduct::IdentifierKey, value);
    } else if (field == "dollar") {
        SetPrice(metadata, StoreProduct::DollarPriceKey, "$", "USD", value);
    } else if (field == "euro") {
        SetPrice(metadata, StoreProduct::EuroPriceKey, "\xE2\x82\xAC", "EUR", value);
    } else if (field == "description") {
        metadata.Set(StoreProduct::DescriptionKey, value);
    } else if (field == "available") {
        bool available = false;
        // A value that is no boolean leaves the key unset.
        if (ParsingUtility::TryParseBoolean(value, available)) metadata.Set(StoreProduct::AvailableKey, available);
    } else {
        custom[std::string(field)] = std::string(value);
    }
}

}  // namespace

std::vector<StorageDictionary> PricePoints::Parse(std::string_view text, std::int32_t& version) {
    version = -1;
    std::vector<StorageDictionary> products;
    if (text.empty()) return products;

    // Key and value of every line with "="; a key given twice keeps its first place and its last
    // value.
    OrderedStringDictionary lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Only the first "=" splits, so "a.description=x=y" has the value "x=y".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = TrimWhiteSpace(line.substr(0, equals));
        const std::string_view value = TrimWhiteSpace(line.substr(equals + 1));
        if (lines.Contains(key)) Log::Warning("Result dictionary already contains key '" + std::string(key) + "'");
        lines.Set(key, value);
    }

    std::optional<std::string> currentKey;
    std::optional<StorageDictionary> metadata;
    std::map<std::string, std::string> custom;
    // Closes the open product, if there is one. Without clearing custom, its properties would pass
    // to the next product.
    const auto finish = [&] {
        if (!metadata) return;
        if (!custom.empty()) metadata->Set(StoreProduct::CustomPropertiesKey, custom);
        products.push_back(*metadata);
        metadata.reset();
        custom.clear();
    };
    lines.ForEach([&](const OrderedStringDictionary::Entry& entry) {
        if (entry.Key == VersionKey) {
            std::int32_t parsed = 0;
            if (ParsingUtility::TryParseInt32(entry.Value, parsed))
                version = parsed;
            else
                Log::Warning("Failed to parse pricepoints version '" + std::string(entry.Value) + "' to int.");
            return;
        }
        // The last dot splits, so a product key may itself contain dots: "a.b.dollar" is the field
        // "dollar" of "a.b".
        const std::size_t dot = entry.Key.rfind('.');
        if (dot == std::string_view::npos) return;
        const std::string_view productKey = entry.Key.substr(0, dot);
        if (!currentKey || *currentKey != productKey) {
            finish();
            currentKey = std::string(productKey);
            metadata = StorageDictionary();
        }
        ApplyField(*metadata, custom, entry.Key.substr(dot + 1), entry.Value);
    });
    // No further key follows to close the last product.
    finish();
    return products;
}

// Both outputs are filled even when the result is false. The first product needs a name, a price
// that parsed and at least one field ApplyField does not know, since CustomPropertiesKey is set
// only then.
bool PricePoints::Validate(std::string_view text, std::vector<StorageDictionary>& products, std::int32_t& version) {
    products = Parse(text, version);
    if (products.empty()) return false;
    const StorageDictionary& first = products.front();
    return first.Contains(StoreProduct::IdentifierKey) && first.Contains(StoreProduct::PriceKey) &&
           first.Contains(StoreProduct::CustomPropertiesKey);
}

}  // namespace kor
