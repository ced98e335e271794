// The tile of a chest placed on a land expansion (base key "ExpansionChest", configuration type
// "expansionChest"): how many tokens opening it may pay.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class ExpansionChestProperties : public GridTileProperties {
public:
    static constexpr const char* TypeName = "expansionChest";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = TypeName},
        BalancePropertyClassExtensionAttribute<GridTileProperties>{},
        BalancePropertyAttribute{.Key = "minTokens", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxTokens", .ParseType = PropertyParseType::Int32},
    };

    ExpansionChestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "minTokens" (default 5) and "maxTokens" (default 10); swapped, with a warning, when the first
    // is above the second.
    std::int32_t MinTokens() const { return _minTokens; }
    std::int32_t MaxTokens() const { return _maxTokens; }

private:
    std::int32_t _minTokens;
    std::int32_t _maxTokens;
};

}  // namespace kor
