// The treasure chests as a whole (configuration object "treasureChests"): every chest kind, and what
// one silver key and one gold key are worth in the currencies a chest's key budget may buy.
#pragma once

#include <string>
#include <vector>

#include "events/chests/TreasureChestProperties.h"
#include "foundation/values/Decimal.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class TreasureChestManagerProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "treasureChests";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "silverKeyValues", .ParseType = PropertyParseType::StringList},
        BalancePropertyAttribute{.Key = "goldKeyValues", .ParseType = PropertyParseType::StringList},
        BalanceListCountPropertiesAttribute{.Key = "silverKeyValues", .EvenCount = true},
        BalanceListCountPropertiesAttribute{.Key = "goldKeyValues", .EvenCount = true},
    };

    // treasureChestProperties: not owned; the registry keeps them as long as this object.
    TreasureChestManagerProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                                   std::vector<const kor::TreasureChestProperties*> treasureChestProperties);

    // Every "treasureChest" object in configuration order.
    const std::vector<const kor::TreasureChestProperties*>& TreasureChestProperties() const {
        return _treasureChestProperties;
    }

    // False for a chest whose roll would divide by a table value that is missing or not above 0; the
    // chest is then not offered (its refusal is logged at load, naming the key).
    bool IsOffered(const kor::TreasureChestProperties& chest) const;
    // The offered chests, in configuration order.
    std::vector<const kor::TreasureChestProperties*> OfferedTreasureChestProperties() const;

    // "silverKeyValues" and "goldKeyValues": name-value pairs; 0 for a name that is absent.
    const Decimal& SilverKeyValueCash() const { return _silverKeyValueCash; }
    const Decimal& SilverKeyValueGold() const { return _silverKeyValueGold; }
    // Also the exchange rate between the two key kinds.
    const Decimal& SilverKeyValueGoldKeys() const { return _silverKeyValueGoldKeys; }
    const Decimal& SilverKeyValueTokens() const { return _silverKeyValueTokens; }
    const Decimal& SilverKeyValueLevelUp() const { return _silverKeyValueLevelUp; }
    const Decimal& GoldKeyValueCash() const { return _goldKeyValueCash; }
    const Decimal& GoldKeyValueGold() const { return _goldKeyValueGold; }
    const Decimal& GoldKeyValueTokens() const { return _goldKeyValueTokens; }
    const Decimal& GoldKeyValueLevelUp() const { return _goldKeyValueLevelUp; }
    const Decimal& GoldKeyValueCrane() const { return _goldKeyValueCrane; }

private:
    // The table values a chest's roll divides by and are 0: each as "table name" pairs.
    std::vector<std::string> MissingDivisors(const kor::TreasureChestProperties& chest) const;

    std::vector<const kor::TreasureChestProperties*> _treasureChestProperties;
    std::vector<const kor::TreasureChestProperties*> _refused;
    Decimal _silverKeyValueCash;
    Decimal _silverKeyValueGold;
    Decimal _silverKeyValueGoldKeys;
    Decimal _silverKeyValueTokens;
    Decimal _silverKeyValueLevelUp;
    Decimal _goldKeyValueCash;
    Decimal _goldKeyValueGold;
    Decimal _goldKeyValueTokens;
    Decimal _goldKeyValueLevelUp;
    Decimal _goldKeyValueCrane;
};

}  // namespace kor
