/*
 * Converts the configured names into ad kinds once, at construction, and answers later lookups
 * from that list.
 */
#include "store/AdSequenceProperties.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/utilities/EnumExtensions.h"

namespace kor {

AdSequenceProperties::AdSequenceProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)) {
    for (const std::string& entry : GetProperty("sequence", std::vector<std::string>())) {
        AdSequenceType type = AdSequenceType::Unknown;
        // Unknown is itself a name that parses, hence the explicit test of the kind. Skipped
        // entries leave no gap, so later ones move up an index.
        if (EnumExtensions::TryParseEnum(entry, type) && (type == AdSequenceType::Interstitial || type == AdSequenceType::Rewarded))
            _adSequence.push_back(type);
        else
            engine::Log::Warning("Invalid value for AdSequenceType: " + entry + ". This value is ignored");
    }
}

AdSequenceType AdSequenceProperties::GetAdSequenceType(std::int32_t index) const {
    if (_adSequence.empty()) return AdSequenceType::Unknown;
    if (index >= 0 && static_cast<std::size_t>(index) < _adSequence.size())
        return _adSequence[static_cast<std::size_t>(index)];
    // Negative indexes end here too: with two entries, 5 and -1 both give the second.
    return _adSequence.back();
}

}  // namespace kor
