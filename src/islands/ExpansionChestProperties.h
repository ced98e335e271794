// The tile of a chest placed on a land expansion (base key "ExpansionChest", configuration type
// "expansionChest"): how many tokens opening it may pay.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/GridTileProperties.h"

namespace kor {

class ExpansionChestProperties : public GridTileProperties {
public:
    static constexpr const char* TypeName = "expansionChest";

    ExpansionChestProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // "minTokens" (default 5) and "maxTokens" (default 10).
    std::int32_t MinTokens() const { return _minTokens; }
    std::int32_t MaxTokens() const { return _maxTokens; }

private:
    std::int32_t _minTokens;
    std::int32_t _maxTokens;
};

}  // namespace kor
