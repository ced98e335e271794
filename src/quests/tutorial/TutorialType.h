// The tutorials of the game. The decimal text of a value is the key of that tutorial's own
// sub-dictionary in the tutorial manager's storage, so the values never change.
#pragma once

#include <string>
#include <string_view>

namespace kor {

enum class TutorialType {
    None = 0,
    Start = 1,
    BuildResidential = 2,
    BuildRoad = 3,
    BuildCommercial = 4,
    BuildCommunity = 5,
    WorldMapStart = 6,
    WorldMapUnlockIsland = 7,
    WorldMapWrapUp = 8,
    InsufficientCranes = 9,
    Warehouse = 10,
    CurrencyConversion = 11,
    TreasureChest = 12,
    FishingEvent = 13,
    Expansion = 14,
    BigWarehouse = 15,
};

// The member's name ("BuildRoad"), as analytics and log lines give it; "Unknown" outside the list.
std::string_view TutorialTypeName(TutorialType type);

// The storage key of the type: its value as decimal text.
inline std::string TutorialStorageKey(TutorialType type) { return std::to_string(static_cast<int>(type)); }

}  // namespace kor
