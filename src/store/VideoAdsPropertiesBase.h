// The limits of one rewarded-video placement: when it unlocks after its first start, the pause after a
// watched video and how many videos one window of hours allows.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class VideoAdsPropertiesBase : public BaseProperties {
public:
    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyAttribute{.Key = "unlockSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "timeoutSeconds", .ParseType = PropertyParseType::Double},
        BalancePropertyAttribute{.Key = "timespanDurationHours", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxVideosPerTimespan", .ParseType = PropertyParseType::Int32},
    };

    VideoAdsPropertiesBase(const PropertiesDictionary& propsDict, std::string baseKey);

    // Seconds after the placement's first start before it unlocks (default 60).
    std::int32_t UnlockSeconds() const { return _unlockSeconds; }
    // Seconds that must pass after a watched video (default 180).
    double TimeoutSeconds() const { return _timeoutSeconds; }
    // Length of the counting window in hours (default 1).
    std::int32_t TimespanDurationHours() const { return _timespanDurationHours; }
    // Videos allowed within one window; 0 allows none (default 3).
    std::int32_t MaxVideosPerTimespan() const { return _maxVideosPerTimespan; }

private:
    std::int32_t _unlockSeconds;
    double _timeoutSeconds;
    std::int32_t _timespanDurationHours;
    std::int32_t _maxVideosPerTimespan;
};

}  // namespace kor
