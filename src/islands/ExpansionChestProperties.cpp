/*
 * Reads a chest's token bounds from its properties and puts them in order, so MinTokens never
 * exceeds MaxTokens.
 */
#include "islands/ExpansionChestProperties.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace kor {

ExpansionChestProperties::ExpansionChestProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : GridTileProperties(propsDict, std::move(baseKey)),
      _minTokens(GetProperty<std::int32_t>("minTokens", 5)),
      _maxTokens(GetProperty<std::int32_t>("maxTokens", 10)) {
    // Bounds given the wrong way round still make a range.
    if (_minTokens > _maxTokens) {
        engine::Log::Warning("ExpansionChest '" + BaseKey() + "': minTokens " + std::to_string(_minTokens) +
                             " is above maxTokens " + std::to_string(_maxTokens) + "; the two are swapped");
        // A minTokens of 12 set alone meets the default maximum of 10 and becomes the range 10 to
        // 12.
        std::swap(_minTokens, _maxTokens);
    }
}

}  // namespace kor
