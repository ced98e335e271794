// The fishing minigame (configuration object "fishingMinigame"): the length of a play, the marker speed
// and the sizes of the catch areas, all in percent of the bar.
#pragma once

#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class FishingMinigameProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "fishingMinigame";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "durationSeconds", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "markerPercentagePerSecond", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "greenAreaStartSizePercentage", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "yellowAreaStartSizePercentage", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "areaPositionPaddingPercentage", .ParseType = PropertyParseType::Single},
        BalancePropertyAttribute{.Key = "areaScaleMultiplier", .ParseType = PropertyParseType::Single},
    };

    FishingMinigameProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Default 15.
    float DurationSeconds() const { return _durationSeconds; }
    // Default 140.
    float MarkerPercentagePerSecond() const { return _markerPercentagePerSecond; }
    // Default 30.
    float GreenAreaStartSizePercentage() const { return _greenAreaStartSizePercentage; }
    // Default 8.
    float YellowAreaStartSizePercentage() const { return _yellowAreaStartSizePercentage; }
    // Default 10.
    float AreaPositionPaddingPercentage() const { return _areaPositionPaddingPercentage; }
    // Factor applied to both sizes after each catch (default 0.93).
    float AreaScaleMultiplier() const { return _areaScaleMultiplier; }

private:
    float _durationSeconds;
    float _markerPercentagePerSecond;
    float _greenAreaStartSizePercentage;
    float _yellowAreaStartSizePercentage;
    float _areaPositionPaddingPercentage;
    float _areaScaleMultiplier;
};

}  // namespace kor
