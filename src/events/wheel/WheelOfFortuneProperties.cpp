/*
 * Reads the two spin prices from the configuration object under its base key; the reward sets come
 * in already parsed, as pointers that are merely kept.
 */
#include "events/wheel/WheelOfFortuneProperties.h"

#include <utility>

namespace kor {

WheelOfFortuneProperties::WheelOfFortuneProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                             std::vector<const WheelOfFortuneStreakProperties*> streaks)
    : BaseProperties(propsDict, std::move(baseKey)),
      _normalPrice(GetProperty("normalPrice", Currency::Invalid)),
      _premiumPrice(GetProperty("premiumPrice", Currency::Invalid)),
      _streaks(std::move(streaks)) {}

}  // namespace kor
