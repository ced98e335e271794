/*
 * Turns the flat configuration into typed property objects. The constructors join the
 * configuration and the overrides into one dictionary, which must exist before Build reads it.
 * Build then creates the objects with fixed base keys and fills the lists of objects by type. An
 * object asked for by base key goes through GetCachedOrBuild, which reads its type, lets
 * CreateByType choose the class and keeps the result in _propertiesCache, so later requests get
 * the same pointer. The base keys of a type are remembered in _keysByType in the same way.
 */
#include "registry/Properties.h"

#include <utility>

#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CommunityBuildingProperties.h"
#include "economy/properties/CurrencyConversionProperties.h"
#include "economy/properties/DecorationBuildingProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/properties/LevelProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "economy/properties/StartBalanceProperties.h"
#include "events/chests/TreasureChestProperties.h"
#include "events/daily/DailyRewardStreakProperties.h"
#include "events/fishing/FishingMinigameProperties.h"
#include "events/offers/CraneOfferCurrencyProperties.h"
#include "events/offers/CraneOfferIAPProperties.h"
#include "events/offers/OneTimeOfferBuildingProperties.h"
#include "events/offers/OneTimeOfferTreasureChestProperties.h"
#include "events/wheel/WheelOfFortuneStreakProperties.h"
#include "foundation/config/tiles/SilverKeyBalloonProperties.h"
#include "islands/ExpansionChestProperties.h"
#include "islands/worldmap/IslandConnectionProperties.h"
#include "quests/DailyQuestProperties.h"
#include "quests/OngoingQuestProperties.h"
#include "quests/QuestGroupProperties.h"
#include "quests/SpecialQuestProperties.h"

namespace kor {

namespace {

// A vector of pointers to a derived class does not convert to a vector of base pointers, so the
// pointers are converted one by one into a new vector. The order stays the same and the objects
// themselves are shared, not copied.
template <class Base, class Derived>
std::vector<const Base*> Upcast(const std::vector<const Derived*>& list) {
    return std::vector<const Base*>(list.begin(), list.end());
}

}  // namespace

// Reads the configuration named by PropertiesFileName. The dictionary is made in the initialiser
// list because Build dereferences it at once.
Properties::Properties(OrderedStringDictionary overrides)
    : _propsDict(std::make_unique<CombinedPropertiesDictionary>(PropertiesFileName,
                                                                PropertiesDictionary(std::move(overrides)))) {
    Build();
}

// Takes the configuration from the caller in place of the file name; the overrides and the
// building work as in the other constructor.
Properties::Properties(ConfigurationText text, OrderedStringDictionary overrides)
    : _propsDict(std::make_unique<CombinedPropertiesDictionary>(text, PropertiesDictionary(std::move(overrides)))) {
    Build();
}

// Defaulted here, where the property classes are included in full, because destroying an object
// through a unique_ptr needs its complete type.
Properties::~Properties() = default;

// Called once by each constructor. The objects created here with their own BaseKeyName go straight
// into their members and do not enter _propertiesCache, so that cache does not hand them out.
void Properties::Build() {
    const CombinedPropertiesDictionary& dict = *_propsDict;

    _adMobInterstitialAdsProperties = std::make_unique<kor::AdMobInterstitialAdsProperties>(
        dict, kor::AdMobInterstitialAdsProperties::BaseKeyName);
    _adSequenceProperties =
        std::make_unique<kor::AdSequenceProperties>(dict, kor::AdSequenceProperties::BaseKeyName);
    _buildingWarehouseProperties =
        std::make_unique<kor::BuildingWarehouseProperties>(dict, kor::BuildingWarehouseProperties::BaseKeyName);
    // The list of conversions is an argument, so it is complete before the object that receives it
    // is constructed. The daily rewards, treasure chests and wheel of fortune below are built the
    // same way.
    _currencyConversionsProperties = std::make_unique<kor::CurrencyConversionsProperties>(
        dict, kor::CurrencyConversionsProperties::BaseKeyName,
        Every<kor::CurrencyConversionProperties>(CurrencyConversionTypeValue));
    _dailyRewardsProperties = std::make_unique<kor::DailyRewardsProperties>(
        dict, kor::DailyRewardsProperties::BaseKeyName, Every<DailyRewardStreakProperties>(DailyRewardStreakTypeValue));
    _expansionProperties = std::make_unique<kor::ExpansionProperties>(dict, kor::ExpansionProperties::BaseKeyName);
    _featureFlagProperties =
        std::make_unique<kor::FeatureFlagProperties>(dict, kor::FeatureFlagProperties::BaseKeyName);
    // The two parts of the event are made first and then moved into it, so the event owns them and
    // the local pointers are empty afterwards.
    auto fishingMinigame = std::make_unique<const FishingMinigameProperties>(dict, FishingMinigameProperties::BaseKeyName);
    auto fishingQuest = std::make_unique<const SpecialQuestProperties>(dict, SpecialQuestProperties::FishingQuestBaseKey);
    _fishingEventProperties = std::make_unique<kor::FishingEventProperties>(
        dict, kor::FishingEventProperties::BaseKeyName, std::move(fishingMinigame), std::move(fishingQuest));
    _flyingStartDealProperties =
        std::make_unique<kor::FlyingStartDealProperties>(dict, kor::FlyingStartDealProperties::BaseKeyName);
    _friendsManagerProperties =
        std::make_unique<kor::FriendsManagerProperties>(dict, kor::FriendsManagerProperties::BaseKeyName);
    {
        // The block limits the life of the two lists, which are moved into the object below and
        // hold nothing useful after that.
        std::vector<const LevelProperties*> levels = Every<LevelProperties>(LevelTypeValue);
        std::vector<const StartBalanceProperties*> startBalances = Every<StartBalanceProperties>(StartBalanceTypeValue);
        _gameStateProperties = std::make_unique<kor::GameStateProperties>(std::move(levels), std::move(startBalances));
    }
    _interstitialAdsProperties =
        std::make_unique<kor::InterstitialAdsProperties>(dict, kor::InterstitialAdsProperties::BaseKeyName);
    // Like the game state above, this object takes no dictionary and no base key; it is built from
    // its list of objects alone.
    _islandConnectionGraphProperties = std::make_unique<kor::IslandConnectionGraphProperties>(
        Every<IslandConnectionProperties>(IslandConnectionTypeValue));
    _islandVisitingCurrencyProperties = std::make_unique<kor::IslandVisitingCurrencyProperties>(
        dict, kor::IslandVisitingCurrencyProperties::BaseKeyName);
    _keyDealsProperties = std::make_unique<kor::KeyDealsProperties>(dict, kor::KeyDealsProperties::BaseKeyName);
    _rewardProperties = std::make_unique<kor::RewardProperties>(dict, kor::RewardProperties::BaseKeyName);
    _newsletterProperties = std::make_unique<kor::NewsletterProperties>(dict, kor::NewsletterProperties::BaseKeyName);
    auto oneTimeOfferBuilding =
        std::make_unique<const OneTimeOfferBuildingProperties>(dict, OneTimeOfferBuildingProperties::BaseKeyName);
    auto oneTimeOfferTreasureChest = std::make_unique<const OneTimeOfferTreasureChestProperties>(
        dict, OneTimeOfferTreasureChestProperties::BaseKeyName);
    _oneTimeOfferProperties = std::make_unique<kor::OneTimeOfferProperties>(std::move(oneTimeOfferBuilding),
                                                                             std::move(oneTimeOfferTreasureChest));
    {
        // The quests are put together from the inside out: the ongoing part, the daily part, and
        // then the manager properties that take ownership of both.
        auto ongoing = std::make_unique<const OngoingQuestsManagerProperties>(
            Every<OngoingQuestProperties>(OngoingQuestTypeValue));
        // This one quest is fetched by its base key and not by its type, and the daily part
        // receives it as a separate argument beside the list of daily quests.
        const DailyQuestProperties* allDailyQuests =
            GetProperties<DailyQuestProperties>(DailyQuestProperties::AllDailyQuestsQuestBaseKey);
        std::vector<const DailyQuestProperties*> dailyQuests = Every<DailyQuestProperties>(DailyQuestTypeValue);
        std::vector<const QuestGroupProperties*> questGroups = Every<QuestGroupProperties>(QuestGroupTypeValue);
        // The quest and the lists are passed as plain pointers, so unlike the two manager parts
        // they are not owned by what receives them.
        auto daily = std::make_unique<const DailyQuestsManagerProperties>(allDailyQuests, std::move(dailyQuests),
                                                                          std::move(questGroups));
        _questsManagerProperties = std::make_unique<kor::QuestsManagerProperties>(std::move(ongoing), std::move(daily));
    }
    _treasureChestManagerProperties = std::make_unique<kor::TreasureChestManagerProperties>(
        dict, kor::TreasureChestManagerProperties::BaseKeyName,
        Every<kor::TreasureChestProperties>(TreasureChestTypeValue));
    _videoAds1Properties = std::make_unique<kor::VideoAds1Properties>(dict, kor::VideoAds1Properties::BaseKeyName);
    _videoAds2Properties = std::make_unique<kor::VideoAds2Properties>(dict, kor::VideoAds2Properties::BaseKeyName);
    _videoAds3Properties = std::make_unique<kor::VideoAds3Properties>(dict, kor::VideoAds3Properties::BaseKeyName);
    _wheelOfFortuneProperties = std::make_unique<kor::WheelOfFortuneProperties>(
        dict, kor::WheelOfFortuneProperties::BaseKeyName,
        Every<WheelOfFortuneStreakProperties>(WheelOfFortuneStreakTypeValue));
    _saleManagerProperties =
        std::make_unique<kor::SaleManagerProperties>(dict, kor::SaleManagerProperties::BaseKeyName);
    {
        // The offers paid with money and those paid with currency are different classes, so they
        // are gathered in two lists and stay apart in the manager.
        std::vector<const CraneOfferIAPProperties*> iapOffers = Every<CraneOfferIAPProperties>(CraneOfferIAPTypeValue);
        std::vector<const CraneOfferCurrencyProperties*> currencyOffers =
            Every<CraneOfferCurrencyProperties>(CraneOfferCurrencyTypeValue);
        _craneManagerOfferProperties = std::make_unique<CraneOfferManagerProperties>(
            dict, CraneOfferManagerProperties::BaseKeyName, std::move(iapOffers), std::move(currencyOffers));
    }

    _allIslandProperties = Every<kor::IslandProperties>(IslandTypeValue);
    _allWalkerBalloonProperties = Every<WalkerBalloonProperties>(WalkerBalloonTypeValue);
    _allAirshipPlatforms = Every<GridTileProperties>(AirshipPlatformTypeValue);
    // The building kinds are built as their own classes and then stored as BuildingProperties, so
    // that the five lists have one type and can be joined below.
    _allCommercialBuildings = Upcast<BuildingProperties>(Every<CommercialBuildingProperties>(CommercialTypeValue));
    _allCommunityBuildings = Upcast<BuildingProperties>(Every<CommunityBuildingProperties>(CommunityTypeValue));
    _allDecorationBuildings = Upcast<BuildingProperties>(Every<DecorationBuildingProperties>(DecorationTypeValue));
    _allLandmarkBuildings = Upcast<BuildingProperties>(Every<LandmarkBuildingProperties>(LandmarkTypeValue));
    _allResidentialBuildings = Upcast<BuildingProperties>(Every<ResidentialBuildingProperties>(ResidentialTypeValue));
    _allScenery = Every<GridTileProperties>(SceneryTypeValue);
    // Runs after the five lists are filled, since it copies their pointers. The joined list is in
    // the order commercial, community, decoration, landmark, residential, and airship platforms
    // and scenery are not in it. Looping over addresses avoids copying the lists themselves.
    for (const auto* list : {&_allCommercialBuildings, &_allCommunityBuildings, &_allDecorationBuildings,
                             &_allLandmarkBuildings, &_allResidentialBuildings})
        _allBuildingProperties.insert(_allBuildingProperties.end(), list->begin(), list->end());
}

// The dictionary is searched at the first request for a type and the result is stored, even if it
// is empty, so a type without objects is not searched for again. A change to the dictionary after
// that would not show in the stored keys.
const std::vector<std::string>& Properties::GetBaseKeysWithType(std::string_view type) {
    auto found = _keysByType.find(std::string(type));
    if (found != _keysByType.end()) return found->second;
    return _keysByType.emplace(std::string(type), _propsDict->GetBaseKeysByKeyValue(TypeKey, type)).first->second;
}

bool Properties::HasProperties(std::string_view baseKey) const { return _propsDict->HasBaseKey(baseKey); }

// True when the object exists, has a type and that type is the one asked for. An object without a
// type gives false and, unlike in GetCachedOrBuild, logs nothing.
bool Properties::HasProperties(std::string_view baseKey, std::string_view type) const {
    std::string_view value;
    return HasProperties(baseKey) &&
           _propsDict->TryGetValue(PropertiesDictionary::CombineKeys(baseKey, TypeKey), value) && value == type;
}

// The returned pointer belongs to the cache, so callers must not delete it. It is null, with an
// error logged, when the object does not exist, has no type or has an unknown one. Failures are
// not cached, so a repeated request for a bad key logs again.
const BaseProperties* Properties::GetCachedOrBuild(std::string_view baseKey) {
    auto cached = _propertiesCache.find(std::string(baseKey));
    if (cached != _propertiesCache.end()) return cached->second.get();

    // Tested apart from the type so that the log can tell a missing object from one that lacks its
    // type field.
    if (!HasProperties(baseKey)) {
        engine::Log::Error("Properties object with base key '" + std::string(baseKey) + "' does not exist.");
        return nullptr;
    }
    std::string_view type;
    if (!_propsDict->TryGetValue(PropertiesDictionary::CombineKeys(baseKey, TypeKey), type)) {
        engine::Log::Error("Properties object with base key '" + std::string(baseKey) + "' is missing 'type' field.");
        return nullptr;
    }
    std::unique_ptr<BaseProperties> built = CreateByType(baseKey, type);
    if (!built) {
        engine::Log::Error("Unknown type: " + std::string(baseKey) + ".type = " + std::string(type));
        return nullptr;
    }
    // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
    const BaseProperties* result = built.get();
    _propertiesCache[std::string(baseKey)] = std::move(built);
    return result;
}

// Picks the class by exact comparison of the type's text and creates a new object at each call;
// caching is left to GetCachedOrBuild. A new type needs a branch here, or its objects are reported
// as unknown and come out as null.
std::unique_ptr<BaseProperties> Properties::CreateByType(std::string_view baseKey, std::string_view type) const {
    const CombinedPropertiesDictionary& dict = *_propsDict;
    std::string key(baseKey);
    if (type == CommercialTypeValue) return std::make_unique<CommercialBuildingProperties>(dict, key);
    if (type == CommunityTypeValue) return std::make_unique<CommunityBuildingProperties>(dict, key);
    if (type == DecorationTypeValue) return std::make_unique<DecorationBuildingProperties>(dict, key);
    if (type == LandmarkTypeValue) return std::make_unique<LandmarkBuildingProperties>(dict, key);
    if (type == ResidentialTypeValue) return std::make_unique<ResidentialBuildingProperties>(dict, key);
    // These four kinds share one class with no fields of their own kind, whereas the expansion
    // chest just below has a class of its own.
    if (type == AirshipPlatformTypeValue || type == RoadTypeValue || type == SceneryTypeValue ||
        type == ExpansionSignTypeValue)
        return std::make_unique<GridTileProperties>(dict, key);
    if (type == ExpansionChestTypeValue) return std::make_unique<ExpansionChestProperties>(dict, key);
    if (type == IslandTypeValue) return std::make_unique<kor::IslandProperties>(dict, key);
    if (type == IslandConnectionTypeValue) return std::make_unique<IslandConnectionProperties>(dict, key);
    if (type == WalkerBalloonTypeValue) {
        // One balloon needs its own class although its type is the same as that of the others, so
        // it is told apart by its base key. The test must stand before the general return.
        if (baseKey == SilverKeyWalkerBalloonPropertiesBaseKey)
            return std::make_unique<SilverKeyBalloonProperties>(dict, key);
        return std::make_unique<WalkerBalloonProperties>(dict, key);
    }
    if (type == LevelTypeValue) return std::make_unique<LevelProperties>(dict, key);
    if (type == StartBalanceTypeValue) return std::make_unique<StartBalanceProperties>(dict, key);
    if (type == CurrencyConversionTypeValue) return std::make_unique<CurrencyConversionProperties>(dict, key);
    if (type == DailyRewardStreakTypeValue) return std::make_unique<DailyRewardStreakProperties>(dict, key);
    if (type == WheelOfFortuneStreakTypeValue) return std::make_unique<WheelOfFortuneStreakProperties>(dict, key);
    if (type == TreasureChestTypeValue) return std::make_unique<kor::TreasureChestProperties>(dict, key);
    if (type == CraneOfferIAPTypeValue) return std::make_unique<CraneOfferIAPProperties>(dict, key);
    if (type == CraneOfferCurrencyTypeValue) return std::make_unique<CraneOfferCurrencyProperties>(dict, key);
    if (type == OngoingQuestTypeValue) return std::make_unique<OngoingQuestProperties>(dict, key);
    if (type == DailyQuestTypeValue) return std::make_unique<DailyQuestProperties>(dict, key);
    if (type == QuestGroupTypeValue) return std::make_unique<QuestGroupProperties>(dict, key);
    // Null tells GetCachedOrBuild that the type is unknown; the error is logged there, where the
    // base key and the type are both put into the message.
    return nullptr;
}

// For an object that exists but is not of the class the caller asked for. It takes the class as
// type_info and puts its readable name into the message; it logs and returns nothing, so the
// caller has to choose its own result.
void Properties::LogWrongClass(std::string_view baseKey, const std::type_info& requested) {
    engine::Log::Error("Properties object with base key '" + std::string(baseKey) + "' is no " +
                       detail::DemangledTypeName(requested) + ".");
}

}  // namespace kor
