/*
 * Reads a walker balloon's kind, group and timings at construction, with both kinds going through
 * one helper that falls back to Upgrade.
 */
#include "foundation/config/tiles/WalkerBalloonProperties.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/utilities/EnumExtensions.h"

namespace kor {

WalkerBalloonProperties::WalkerBalloonProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : BaseProperties(propsDict, std::move(baseKey)),
      _balloonType(ReadBalloonType("balloonType")),
      _groupType(ReadBalloonType("groupType")),
      _showDurationSeconds(GetProperty("showDuration", 30.0)),
      _cooldownAfterClickMinutes(GetProperty<std::int32_t>("cooldownAfterClickMinutes", 1)),
      _cooldownAfterShowMinutes(GetProperty<std::int32_t>("cooldownAfterShowMinutes", 1)) {}

// Called from the initialiser list, before the members are all set, so it may use only the base
// class, which is complete by then.
WalkerBalloonType WalkerBalloonProperties::ReadBalloonType(const char* key) {
    const std::string text = GetProperty(key, UnknownString.data());
    WalkerBalloonType type = WalkerBalloonType::Upgrade;
    if (!EnumExtensions::TryParseEnum(text, type)) {
        engine::Log::Warning("Cannot parse '" + BaseKey() + "." + text + "' to WalkerBalloonType");
        // Sets the fallback again so that the result does not depend on what a failed parse leaves
        // in type.
        type = WalkerBalloonType::Upgrade;
    }
    return type;
}

}  // namespace kor
