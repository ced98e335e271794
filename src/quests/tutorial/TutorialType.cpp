/*
 * Turns a tutorial type into its name by using the enum value as an index, so the names must stand
 * in the order of the enum values.
 */
#include "quests/tutorial/TutorialType.h"

#include <array>

namespace kor {

std::string_view TutorialTypeName(TutorialType type) {
    static constexpr std::array<std::string_view, 16> names{
        "None",    "Start",         "BuildResidential", "BuildRoad",          "BuildCommercial",
        "BuildCommunity", "WorldMapStart", "WorldMapUnlockIsland", "WorldMapWrapUp", "InsufficientCranes",
        "Warehouse", "CurrencyConversion", "TreasureChest", "FishingEvent", "Expansion", "BigWarehouse"};
    const int value = static_cast<int>(type);
    // The test is made on the signed value, before the cast to size_t would turn a negative into a
    // huge index. 15 gives "BigWarehouse", 16 gives "Unknown".
    if (value < 0 || value >= static_cast<int>(names.size())) return "Unknown";
    return names[static_cast<std::size_t>(value)];
}

}  // namespace kor
