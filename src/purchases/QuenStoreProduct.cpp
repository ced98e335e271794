#include "purchases/QuenStoreProduct.h"

#include <array>
#include <cstdint>
#include <utility>

#include "foundation/config/ParsingUtility.h"

namespace kor {

namespace {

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

void QuenStoreProduct::DeriveFields() {
    const auto& properties = CustomProperties();
    _currencies = kor::Currencies();
    std::int64_t amount = 0;
    // An amount that is not a whole number grants nothing of that currency.
    if (auto gold = properties.find(std::string(GoldValueKey));
        gold != properties.end() && ParsingUtility::TryParseInt64(gold->second, amount))
        _currencies = _currencies + Currency::GoldCurrency(Decimal(static_cast<long long>(amount)));
    if (auto cash = properties.find(std::string(CashValueKey));
        cash != properties.end() && ParsingUtility::TryParseInt64(cash->second, amount))
        _currencies = _currencies + Currency::CashCurrency(Decimal(static_cast<long long>(amount)));
    auto category = properties.find(std::string(GameCategoryKey));
    _category = category == properties.end() ? StoreProductCategory::Unknown : ParseCategory(category->second);
}

}  // namespace kor
