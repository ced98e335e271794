/*
 * Turns the text-valued custom properties of a store product into the values the game works with:
 * a category, the currencies granted and a map of game properties. Construction and Update both
 * let the base class read the metadata first and run DeriveFields second, because the derivation
 * works on the custom properties the base has just replaced. LandmarkName and CraneCount look into
 * the derived map on demand. Text that does not parse is no failure of the product: it leaves an
 * amount out, gives Unknown or 0, or skips one pair.
 */
#include "purchases/QuenStoreProduct.h"

#include <array>
#include <utility>
#include <vector>

#include "foundation/application/Log.h"
#include "foundation/config/ParsingUtility.h"

namespace kor {

namespace {

// The catalogue's texts differ from the enum's names ("crane" is Cranes, "starterpack" is
// StarterDeal), so EnumNames cannot serve for reading them. Unknown has no row; ParseCategory
// falls back to it.
constexpr std::array<std::pair<std::string_view, StoreProductCategory>, 9> CategoryTable{{
    {"shop", StoreProductCategory::Shop},
    {"shopSale", StoreProductCategory::ShopSale},
    {"craneOffer", StoreProductCategory::CraneOffer},
    {"crane", StoreProductCategory::Cranes},
    {"starterpack", StoreProductCategory::StarterDeal},
    {"chest", StoreProductCategory::Chest},
    {"chestOTO", StoreProductCategory::ChestOTO},
    {"landmark", StoreProductCategory::Landmark},
    {"flyingStartDeal", StoreProductCategory::FlyingStartDeal},
}};

// Every piece between the separators, empty ones included ("a,b," gives "a", "b", "").
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        // After a trailing separator, start equals text.size(); substr accepts that and gives the
        // last, empty piece.
        start = end + 1;
    }
}

}  // namespace

QuenStoreProduct::QuenStoreProduct(const StorageDictionary& metadata) : StoreProduct(metadata) { DeriveFields(); }

void QuenStoreProduct::Update(const StorageDictionary& metadata) {
    StoreProduct::Update(metadata);
    DeriveFields();
}

StoreProductCategory QuenStoreProduct::ParseCategory(std::string_view text) {
    for (const auto& [name, category] : CategoryTable)
        if (name == text) return category;
    return StoreProductCategory::Unknown;
}

std::optional<std::string> QuenStoreProduct::LandmarkName() const {
    auto found = _properties.find(std::string(LandmarkNameKey));
    if (found == _properties.end()) return std::nullopt;
    return found->second;
}

std::int32_t QuenStoreProduct::CraneCount() const {
    auto found = _properties.find(std::string(CraneCountKey));
    std::int32_t count = 0;
    if (found == _properties.end() || !ParsingUtility::TryParseInt32(found->second, count)) return 0;
    return count;
}

void QuenStoreProduct::DeriveFields() {
    const auto& custom = CustomProperties();
    // Emptied first, since the amounts below are added to it and an update would otherwise pile
    // them on the old ones.
    _currencies = kor::Currencies();
    std::int64_t amount = 0;
    // An amount that is not a whole number grants nothing of that currency.
    if (auto gold = custom.find(std::string(GoldValueKey));
        gold != custom.end() && ParsingUtility::TryParseInt64(gold->second, amount))
        _currencies = _currencies + Currency::GoldCurrency(Decimal(static_cast<long long>(amount)));
    if (auto cash = custom.find(std::string(CashValueKey));
        cash != custom.end() && ParsingUtility::TryParseInt64(cash->second, amount))
        _currencies = _currencies + Currency::CashCurrency(Decimal(static_cast<long long>(amount)));
    auto category = custom.find(std::string(GameCategoryKey));
    _category = category == custom.end() ? StoreProductCategory::Unknown : ParseCategory(category->second);

    _properties.clear();
    if (auto properties = custom.find(std::string(PropertiesKey));
        properties != custom.end() && !properties->second.empty()) {
        for (std::string_view piece : Split(properties->second, ',')) {
            // A pair needs exactly one colon. "crane_count:3" gives two pieces and is kept, as is
            // "name:" with an empty value; "a:b:c" gives three and the empty piece after a
            // trailing comma gives one, so both are logged and skipped.
            const std::vector<std::string_view> pair = Split(piece, ':');
            if (pair.size() != 2) {
                Log::Error("Cannot split IAP property pair '" + std::string(piece) + "' into key/value.");
                continue;
            }
            // A key given twice keeps its last value. Spaces are not trimmed and become part of
            // the key or value.
            _properties[std::string(pair[0])] = std::string(pair[1]);
        }
    }
    auto name = _properties.find(std::string(GameProductNameKey));
    _gameProductName = name == _properties.end() ? std::string() : name->second;
}

bool QuenStoreProduct::GrantsGold() const {
    return Decimal::Compare(_currencies.GetCurrency("Gold").Value(), Decimal()) != 0;
}

// An overload, not an override: a call through a StoreProduct reference compares prices alone. At
// equal prices a product granting 100 gold sorts after one granting 500 cash; the sums decide only
// when both or neither grant gold.
int QuenStoreProduct::CompareTo(const QuenStoreProduct& other) const {
    if (const int byPrice = StoreProduct::CompareTo(other); byPrice != 0) return byPrice;
    if (GrantsGold() != other.GrantsGold()) return GrantsGold() ? 1 : -1;
    return Decimal::Compare(_currencies.SumValues(), other._currencies.SumValues());
}

}  // namespace kor
