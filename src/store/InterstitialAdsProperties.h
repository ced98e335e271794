// When interstitial ads may show (configuration object "interstitialAds"): in-game intervals, level-up
// spacing, the minutes played first, the most per game and the quiet time after a purchase.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/config/BaseProperties.h"
#include "foundation/config/balance/BalanceAnnotations.h"

namespace kor {

class InterstitialAdsProperties : public BaseProperties {
public:
    static constexpr const char* BaseKeyName = "interstitialAds";

    // For the offline balance tool; the game never reads it.
    static constexpr BalanceAnnotations Balance{
        BalancePropertyClassAttribute{.Key = BaseKeyName, .IsBaseKey = true},
        BalancePropertyAttribute{.Key = "ingameIntervalSeconds", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "ingameMinutesPlayed", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "secondsToFirst", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "levelAmount", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "levelMinutesPlayed", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "maxPerSession", .ParseType = PropertyParseType::Int32},
        BalancePropertyAttribute{.Key = "cooldownAfterIapSeconds", .ParseType = PropertyParseType::Int32},
    };

    InterstitialAdsProperties(const PropertiesDictionary& propsDict, std::string baseKey);

    // Seconds of play before the first in-game interstitial and between two (default 240).
    std::int32_t IngameIntervalSeconds() const { return _ingameIntervalSeconds; }
    // Total minutes played before any in-game interstitial (default 0).
    std::int32_t IngameMinutesPlayed() const { return _ingameMinutesPlayed; }
    // Default 240.
    std::int32_t SecondsToFirst() const { return _secondsToFirst; }
    // Levels between two level-up interstitials (default 5).
    std::int32_t LevelAmount() const { return _levelAmount; }
    // Total minutes played before any level-up interstitial (default 10).
    std::int32_t LevelMinutesPlayed() const { return _levelMinutesPlayed; }
    // Interstitials per game at most (default 100).
    std::int32_t MaxPerSession() const { return _maxPerSession; }
    // Seconds without interstitials after a purchase (default 120).
    std::int32_t CooldownAfterIapSeconds() const { return _cooldownAfterIapSeconds; }

private:
    std::int32_t _ingameIntervalSeconds;
    std::int32_t _ingameMinutesPlayed;
    std::int32_t _secondsToFirst;
    std::int32_t _levelAmount;
    std::int32_t _levelMinutesPlayed;
    std::int32_t _maxPerSession;
    std::int32_t _cooldownAfterIapSeconds;
};

}  // namespace kor
