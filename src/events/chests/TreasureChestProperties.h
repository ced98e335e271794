// One kind of treasure chest (configuration type "treasureChest"; the base key names the kind): its
// key price, the key budget its contents are rolled from, what that budget may buy, the extra items'
// chances and what every roll contains.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "currency/Currencies.h"
#include "foundation/config/TreasureChestType.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class TreasureChestProperties : public BaseProperties {
public:
    static constexpr const char* TypeName = "treasureChest";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        // The free chest costs nothing, and most chests guarantee nothing: both may be empty.
        BalancePropertyAttribute{.Key = "cost", .AllowEmptyValue = true, .ParseType = PropertyParseType::Currencies},
        BalancePropertyAttribute{.Key = "value", .ParseType = PropertyParseType::Currencies},
        BalancePropertyAttribute{.Key = "iap", .RequiredKey = false, .ParseType = PropertyParseType::String},
        BalancePropertyAttribute{.Key = "maxBuildings", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "guaranteedCurrencies", .AllowEmptyValue = true,
                                 .ParseType = PropertyParseType::Currencies},
        BalancePropertyAttribute{.Key = "visibleItems", .RequiredKey = false,
            .ParseType = PropertyParseType::StringList},
        BalancePropertyAttribute{.Key = "contains", .ParseType = PropertyParseType::StringList},
        BalancePropertyAttribute{.Key = "containsChance", .ParseType = PropertyParseType::StringList},
        BalancePropertyAttribute{.Key = "guaranteedBuildings", .ParseType = PropertyParseType::StringList},
        BalanceListCountPropertiesAttribute{.Key = "containsChance", .EvenCount = true},
        BalanceListCountPropertiesAttribute{.Key = "guaranteedBuildings", .EvenCount = true},
    };

    // The base key is read as the chest's kind (case ignored); one that is no kind is warned about
    // and gives Wooden.
    TreasureChestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // The kind named by the base key.
    TreasureChestType ChestType() const { return _type; }
    // "cost": the key price of a paid chest (default empty).
    const Currencies& Cost() const { return _cost; }
    // "value": the key budget (its "SilverKey" and "GoldKey" entries) of a roll (default empty).
    const Currencies& Value() const { return _value; }
    // "iap": the store's game product name of the chest (default "unknown").
    const std::string& IAPGameProductName() const { return _iapGameProductName; }
    // "maxBuildings": the most buildings the budget may buy (default 0).
    std::int32_t MaxBuildings() const { return _maxBuildings; }
    // "guaranteedCurrencies": added to every roll (default empty).
    const Currencies& GuaranteedCurrencies() const { return _guaranteedCurrencies; }
    // "visibleItems": the content lines of the contents popup (default empty).
    const std::vector<std::string>& VisibleItems() const { return _visibleItems; }

    // From "contains": the number of its entries and one flag per name (exact names).
    std::int32_t ContainsCurrenciesCount() const { return _containsCurrenciesCount; }
    bool ContainsCash() const { return _containsCash; }
    bool ContainsGold() const { return _containsGold; }
    bool ContainsSilverKeys() const { return _containsSilverKeys; }
    bool ContainsGoldKeys() const { return _containsGoldKeys; }
    bool ContainsXP() const { return _containsXP; }
    bool ContainsTokens() const { return _containsTokens; }
    bool ContainsBuildingsGold() const { return _containsBuildingsGold; }
    bool ContainsBuildingsCash() const { return _containsBuildingsCash; }

    // From the name-value pairs of "containsChance" (floats) and "guaranteedBuildings" (integers);
    // 0 for a name that is absent.
    float ChanceLevelUp() const { return _chanceLevelUp; }
    float ChanceCrane() const { return _chanceCrane; }
    float ChanceLandmark() const { return _chanceLandmark; }
    std::int32_t GuaranteedGoldBuildings() const { return _guaranteedGoldBuildings; }
    std::int32_t GuaranteedCashBuildings() const { return _guaranteedCashBuildings; }
    std::int32_t GuaranteedLandmarks() const { return _guaranteedLandmarks; }

private:
    TreasureChestType _type = TreasureChestType::Wooden;
    Currencies _cost;
    Currencies _value;
    std::string _iapGameProductName;
    std::int32_t _maxBuildings;
    Currencies _guaranteedCurrencies;
    std::vector<std::string> _visibleItems;
    std::int32_t _containsCurrenciesCount = 0;
    bool _containsCash = false;
    bool _containsGold = false;
    bool _containsSilverKeys = false;
    bool _containsGoldKeys = false;
    bool _containsXP = false;
    bool _containsTokens = false;
    bool _containsBuildingsGold = false;
    bool _containsBuildingsCash = false;
    float _chanceLevelUp = 0.0f;
    float _chanceCrane = 0.0f;
    float _chanceLandmark = 0.0f;
    std::int32_t _guaranteedGoldBuildings = 0;
    std::int32_t _guaranteedCashBuildings = 0;
    std::int32_t _guaranteedLandmarks = 0;
};

}  // namespace kor
