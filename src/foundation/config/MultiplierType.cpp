/*
 * Translates a multiplier type into its two texts: the member name and the key used in the
 * server's answer. The name comes from the EnumNames table in the header, the server key from the
 * array below, which is indexed by the enumeration value.
 */
#include "foundation/config/MultiplierType.h"

namespace kor {
namespace {

// The order must follow the enumeration: UpspeedGoldCost is 25 and so picks the entry at index 25.
// An entry left out would still compile, shifting the later keys and leaving the last one empty.
constexpr std::array<std::string_view, MultiplierTypeCount> ServerKeys{
    "expansionCashCostMultiplier",
    "residentialBuildingCostCashMultiplier",
    "residentialBuildingCostGoldMultiplier",
    "commercialBuildingCostCashMultiplier",
    "commercialBuildingCostGoldMultiplier",
    "decorationCashCostMultiplier",
    "decorationGoldCostMultiplier",
    "communityBuildingCostCashMultiplier",
    "communityBuildingCostGoldMultiplier",
    "residentialInstantGoldCostBuildingMultiplier",
    "commercialInstantGoldCostBuildingMultiplier",
    "communityInstantGoldCostBuildingMultiplier",
    "residentialInstantGoldCostUpgradeMultiplier",
    "commercialInstantGoldCostUpgradeMultiplier",
    "communityInstantGoldCostUpgradeMultiplier",
    "residentialCashCostUpgradeMultiplier",
    "commercialCashCostUpgradeMultiplier",
    "communityCashCostUpgradeMultiplier",
    "keyDealGoldKeyCostMultiplier",
    "keyDealSilverKeyCostMultiplier",
    "landmarksGoldKeyCostMultiplier",
    "landmarksSilverKeyCostMultiplier",
    "upgradeGoldKeyRewardMultiplier",
    "upgradeSilverKeyRewardMultiplier",
    "levelUpCashRewardMultiplier",
    "upspeedGoldCostMultiplier",
    "commercialBuildingProfitMultiplier",
    "xpMultiplier",
};

}  // namespace

std::string ToString(MultiplierType type) {
    return enum_names::Format(EnumNames<MultiplierType>::Members, false, static_cast<std::int64_t>(type));
}

std::string_view ServerKeyOf(MultiplierType type) {
    // A negative value turns into a huge index here, so the single upper bound check covers it
    // too.
    auto index = static_cast<std::size_t>(type);
    return index < ServerKeys.size() ? ServerKeys[index] : std::string_view();
}

}  // namespace kor
