/*
 * Builds one table that pairs the balance annotations of each listed property class with a
 * function that constructs an object of it, and hands out the table or a copy of its annotation
 * part. The work is done per type at compile time: one template describes the class and decides
 * whether it can be built, and another picks the constructor call that fits. Adding a property
 * class means adding its header and a row; the balance annotation test compares the rows with the
 * classes declared in the sources and fails when they differ.
 */
#include "foundation/config/AnnotatedPropertyClasses.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "economy/properties/BuildingProperties.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CommunityBuildingProperties.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/properties/CurrencyConversionsProperties.h"
#include "economy/properties/DecorationBuildingProperties.h"
#include "economy/properties/IslandProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/properties/LevelProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/properties/StartBalanceProperties.h"
#include "events/chests/TreasureChestManagerProperties.h"
#include "events/chests/TreasureChestProperties.h"
#include "events/daily/DailyRewardStreakProperties.h"
#include "events/daily/DailyRewardsProperties.h"
#include "events/fishing/FishingEventProperties.h"
#include "events/fishing/FishingMinigameProperties.h"
#include "events/offers/CraneOfferCurrencyProperties.h"
#include "events/offers/CraneOfferIAPProperties.h"
#include "events/offers/CraneOfferManagerProperties.h"
#include "events/offers/FlyingStartDealProperties.h"
#include "events/offers/KeyDealsProperties.h"
#include "events/rewards/RewardProperties.h"
#include "events/offers/OneTimeOfferBaseProperties.h"
#include "events/offers/OneTimeOfferBuildingProperties.h"
#include "events/offers/OneTimeOfferTreasureChestProperties.h"
#include "events/offers/SaleManagerProperties.h"
#include "events/wheel/WheelOfFortuneProperties.h"
#include "events/wheel/WheelOfFortuneStreakProperties.h"
#include "foundation/config/tiles/BuildingWarehouseProperties.h"
#include "foundation/config/tiles/ExpansionProperties.h"
#include "foundation/config/FeatureFlagProperties.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/tiles/SilverKeyBalloonProperties.h"
#include "foundation/config/tiles/WalkerBalloonProperties.h"
#include "islands/ExpansionChestProperties.h"
#include "islands/worldmap/IslandConnectionProperties.h"
#include "online/FriendsManagerProperties.h"
#include "online/IslandVisitingCurrencyProperties.h"
#include "online/NewsletterProperties.h"
#include "quests/DailyQuestProperties.h"
#include "quests/OngoingQuestProperties.h"
#include "quests/QuestGroupProperties.h"
#include "quests/QuestProperties.h"
#include "quests/SpecialQuestProperties.h"
#include "store/AdMobInterstitialAdsProperties.h"
#include "store/AdSequenceProperties.h"
#include "store/InterstitialAdsProperties.h"
#include "store/VideoAds1Properties.h"
#include "store/VideoAds2Properties.h"
#include "store/VideoAds3Properties.h"
#include "store/VideoAdsPropertiesBase.h"

namespace kor::testing {

namespace {

// Lets classes with different constructors share one function signature. The branch is chosen at
// compile time, and the pointer to the concrete class converts to one to BaseProperties on return.
template <class T>
std::unique_ptr<BaseProperties> Build(const PropertiesDictionary& dict, std::string baseKey) {
    // The plain two-argument form is tried first, so a constructor whose further parameters have
    // defaults is also built this way. The other branches pass one or two empty braces for extra
    // parameters. Braces have no type, so is_constructible cannot ask about them and a requires
    // expression tries the call instead; for the same reason make_unique cannot forward them and
    // new is used. The move inside the requires expression is not evaluated, so baseKey is still
    // intact for the real call. A class that fits none of the three forms fails to compile in the
    // last branch.
    if constexpr (std::is_constructible_v<T, const PropertiesDictionary&, std::string>)
        return std::make_unique<T>(dict, std::move(baseKey));
    else if constexpr (requires { T(dict, std::move(baseKey), {}); })
        return std::unique_ptr<T>(new T(dict, std::move(baseKey), {}));
    else
        return std::unique_ptr<T>(new T(dict, std::move(baseKey), {}, {}));
}

// Pairs the description of T with its builder, or with null when T is abstract.
template <class T>
AnnotatedPropertyClass Entry() {
    // The test has to be made at compile time: taking the address of Build<T> for an abstract
    // class would instantiate a new expression that does not compile. Callers must check the
    // builder for null before using it.
    if constexpr (std::is_abstract_v<T>) return AnnotatedPropertyClass{DescribeBalance<T>(), nullptr};
    else return AnnotatedPropertyClass{DescribeBalance<T>(), &Build<T>};
}

}  // namespace

// The table is a local static, filled on the first call, so it does not depend on the order in
// which globals of other source files are initialized. It stays in place until the program ends,
// so pointers and references to its rows remain valid.
const std::vector<AnnotatedPropertyClass>& AnnotatedPropertyClasses() {
    // Rows are in alphabetical order. Base classes have rows of their own even where derived
    // classes repeat their keys. A class listed twice would fail the consistency test, which
    // accepts each annotation address once.
    static const std::vector<AnnotatedPropertyClass> classes{
        Entry<AdMobInterstitialAdsProperties>(),
        Entry<AdSequenceProperties>(),
        Entry<BuildingProperties>(),
        Entry<BuildingWarehouseProperties>(),
        Entry<CommercialBuildingProperties>(),
        Entry<CommunityBuildingProperties>(),
        Entry<CraneOfferCurrencyProperties>(),
        Entry<CraneOfferIAPProperties>(),
        Entry<CraneOfferManagerProperties>(),
        Entry<CurrencyConversionProperties>(),
        Entry<CurrencyConversionsProperties>(),
        Entry<DailyQuestProperties>(),
        Entry<DailyRewardStreakProperties>(),
        Entry<DailyRewardsProperties>(),
        Entry<DecorationBuildingProperties>(),
        Entry<ExpansionChestProperties>(),
        Entry<ExpansionProperties>(),
        Entry<FeatureFlagProperties>(),
        Entry<FishingEventProperties>(),
        Entry<FishingMinigameProperties>(),
        Entry<FlyingStartDealProperties>(),
        Entry<FriendsManagerProperties>(),
        Entry<GridTileProperties>(),
        Entry<InterstitialAdsProperties>(),
        Entry<IslandConnectionProperties>(),
        Entry<IslandProperties>(),
        Entry<IslandVisitingCurrencyProperties>(),
        Entry<KeyDealsProperties>(),
        Entry<LandmarkBuildingProperties>(),
        Entry<LevelProperties>(),
        Entry<NewsletterProperties>(),
        Entry<OneTimeOfferBaseProperties>(),
        Entry<OneTimeOfferBuildingProperties>(),
        Entry<OneTimeOfferTreasureChestProperties>(),
        Entry<OngoingQuestProperties>(),
        Entry<QuestGroupProperties>(),
        Entry<QuestProperties>(),
        Entry<ResidentialBuildingProperties>(),
        Entry<RewardProperties>(),
        Entry<SaleManagerProperties>(),
        Entry<SilverKeyBalloonProperties>(),
        Entry<SpecialQuestProperties>(),
        Entry<StartBalanceProperties>(),
        Entry<TreasureChestManagerProperties>(),
        Entry<TreasureChestProperties>(),
        Entry<VideoAds1Properties>(),
        Entry<VideoAds2Properties>(),
        Entry<VideoAds3Properties>(),
        Entry<VideoAdsPropertiesBase>(),
        Entry<WalkerBalloonProperties>(),
        Entry<WheelOfFortuneProperties>(),
        Entry<WheelOfFortuneStreakProperties>(),
    };
    return classes;
}

// Copies the infos in table order and leaves the builders out, so the caller owns the result and
// may change it without touching the table.
std::vector<BalanceClassInfo> AnnotatedPropertyClassInfos() {
    std::vector<BalanceClassInfo> infos;
    for (const AnnotatedPropertyClass& annotated : AnnotatedPropertyClasses()) infos.push_back(annotated.Info);
    return infos;
}

}  // namespace kor::testing
