#include "islands/ExpansionChestProperties.h"

#include <utility>

namespace kor {

ExpansionChestProperties::ExpansionChestProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : GridTileProperties(propsDict, std::move(baseKey)),
      _minTokens(GetProperty<std::int32_t>("minTokens", 5)),
      _maxTokens(GetProperty<std::int32_t>("maxTokens", 10)) {}

}  // namespace kor
