// The game's store product: a StoreProduct whose custom properties say what it is for (its category)
// and what it grants (gold from "gold_value", cash from "cash_value"). The derived values are rebuilt
// from scratch on every update and never stored themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "currency/Currencies.h"
#include "purchases/StoreProduct.h"
#include "purchases/StoreProductCategory.h"

namespace kor {

class QuenStoreProduct : public StoreProduct {
public:
    static constexpr std::string_view GoldValueKey = "gold_value";
    static constexpr std::string_view CashValueKey = "cash_value";
    static constexpr std::string_view GameCategoryKey = "game_category";
    static constexpr std::string_view LandmarkNameKey = "name";

    explicit QuenStoreProduct(const StorageDictionary& metadata);

    StoreProductCategory Category() const { return _category; }
    // What the product grants: gold first, then cash.
    const kor::Currencies& Currencies() const { return _currencies; }

    // The landmark a landmark product grants (custom property "name"); none without it.
    std::optional<std::string> LandmarkName() const {
        auto found = CustomProperties().find(std::string(LandmarkNameKey));
        if (found == CustomProperties().end()) return std::nullopt;
        return found->second;
    }

    void Update(const StorageDictionary& metadata) override;

    // The category of a "game_category" text; Unknown for any other text.
    static StoreProductCategory ParseCategory(std::string_view text);

private:
    void DeriveFields();

    StoreProductCategory _category = StoreProductCategory::Unknown;
    kor::Currencies _currencies;
};

}  // namespace kor
