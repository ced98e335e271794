// The free-keys video of the shop (configuration object "videoAds1"): the placement's limits and the
// random key reward.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/balance/BalanceAnnotations.h"
#include "store/VideoAdsPropertiesBase.h"

namespace kor {

class VideoAds1Properties : public VideoAdsPropertiesBase {
public:
    static constexpr const char* BaseKeyName = "videoAds1";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyClassExtensionAttribute<VideoAdsPropertiesBase>{},
        BalancePropertyAttribute{.Key = "minSilverKeys", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxSilverKeys", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "minGoldKeys", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxGoldKeys", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "goldKeysChance", .ParseType = PropertyParseType::Single},
    };

    VideoAds1Properties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Silver-key reward range, both ends included (default 0).
    std::int32_t MinSilverKeys() const { return _minSilverKeys; }
    std::int32_t MaxSilverKeys() const { return _maxSilverKeys; }
    // Gold-key reward range, both ends included (default 0).
    std::int32_t MinGoldKeys() const { return _minGoldKeys; }
    std::int32_t MaxGoldKeys() const { return _maxGoldKeys; }
    // Chance from 0 to 1 that the reward is gold keys instead of silver keys (default 0).
    float GoldKeysChance() const { return _goldKeysChance; }

private:
    std::int32_t _minSilverKeys;
    std::int32_t _maxSilverKeys;
    std::int32_t _minGoldKeys;
    std::int32_t _maxGoldKeys;
    float _goldKeysChance;
};

}  // namespace kor
