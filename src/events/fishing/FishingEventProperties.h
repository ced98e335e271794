// The fishing event (configuration object "fishingEvent"): its fishing locations, and the minigame's and
// the fishing quest's configuration, which it keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "events/fishing/FishingMinigameProperties.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"
#include "quests/SpecialQuestProperties.h"

namespace kor {

class FishingEventProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "fishingEvent";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "startLocationsActive", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "locationsIntervalSeconds", .ParseType = PropertyParseType::Single},
    };

    FishingEventProperties(const PropertiesDictionary& propsDict, std::string baseKey,
                           std::unique_ptr<const FishingMinigameProperties> minigameProperties,
                           std::unique_ptr<const SpecialQuestProperties> questProperties);

    // Locations active when a quest begins (default 4).
    std::int32_t StartLocationsActive() const { return _startLocationsActive; }
    // Quest seconds per extra location (default 300).
    float LocationsIntervalSeconds() const { return _locationsIntervalSeconds; }
    const FishingMinigameProperties& MinigameProperties() const { return *_minigameProperties; }
    const SpecialQuestProperties& QuestProperties() const { return *_questProperties; }

private:
    std::int32_t _startLocationsActive;
    float _locationsIntervalSeconds;
    std::unique_ptr<const FishingMinigameProperties> _minigameProperties;
    std::unique_ptr<const SpecialQuestProperties> _questProperties;
};

}  // namespace kor
