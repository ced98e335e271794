// The game's store product: a StoreProduct whose custom properties say what it is for (its category),
// what it grants (gold from "gold_value", cash from "cash_value") and what ties it to the game
// ("properties": "key:value" pairs joined by commas, such as the chest or offer it sells, the
// landmark it delivers or its crane count). The derived values are rebuilt from scratch on every
// update and never stored themselves.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "currency/Currencies.h"
#include "purchases/StoreProduct.h"
#include "purchases/StoreProductCategory.h"

namespace kor {

class QuenStoreProduct : public StoreProduct {
public:
    // Custom property keys.
    static constexpr std::string_view GoldValueKey = "gold_value";
    static constexpr std::string_view CashValueKey = "cash_value";
    static constexpr std::string_view GameCategoryKey = "game_category";
    static constexpr std::string_view PropertiesKey = "properties";
    // Game property keys (inside "properties").
    static constexpr std::string_view GameProductNameKey = "game_product_name";
    static constexpr std::string_view LandmarkNameKey = "name";
    static constexpr std::string_view CraneCountKey = "crane_count";

    explicit QuenStoreProduct(const StorageDictionary& metadata);

    StoreProductCategory Category() const { return _category; }
    // What the product grants: gold first, then cash.
    const kor::Currencies& Currencies() const { return _currencies; }
    // The chest or offer the product sells ("game_product_name"); empty without it.
    const std::string& GameProductName() const { return _gameProductName; }
    // The pairs of "properties".
    const std::map<std::string, std::string>& Properties() const { return _properties; }

    // The landmark a landmark product delivers (game property "name"); none without it.
    std::optional<std::string> LandmarkName() const;
    // The cranes a crane product grants (game property "crane_count"); 0 when absent or not a whole
    // 32-bit number.
    std::int32_t CraneCount() const;

    // Whether the store may offer the product: it is available and the game has something that
    // grants its category. A product nothing could grant is never sold, so no payment is taken for
    // it.
    bool IsOffered() const { return Available() && HasProductConsumer(_category); }

    void Update(const StorageDictionary& metadata) override;

    using StoreProduct::CompareTo;
    // By price (StoreProduct::CompareTo); then products granting no gold before those granting
    // gold; then by the sum of the amounts granted.
    int CompareTo(const QuenStoreProduct& other) const;

    // The category of a "game_category" text; Unknown for any other text.
    static StoreProductCategory ParseCategory(std::string_view text);

private:
    void DeriveFields();
    bool GrantsGold() const;

    StoreProductCategory _category = StoreProductCategory::Unknown;
    kor::Currencies _currencies;
    std::string _gameProductName;
    std::map<std::string, std::string> _properties;
};

}  // namespace kor
