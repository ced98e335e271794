// The read-only configuration of one game: the configuration text "kor5.objects" with the server's
// overrides laid over it, and every property object the game needs, built once in a fixed order.
// Objects of which there is one are found through named properties; objects of which there are many
// (buildings, islands, levels, quests, chests, ...) are found by the value of their "type" entry;
// other parts also fetch objects by base key, as the class they expect.
//
// Built by the game on the main thread and kept as long as the game; afterwards only the lookups by
// base key (one object per base key at most) and by type (one list per type) add to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "economy/properties/CurrencyConversionsProperties.h"
#include "economy/properties/GameStateProperties.h"
#include "economy/properties/IslandProperties.h"
#include "engine/core/Log.h"
#include "events/chests/TreasureChestManagerProperties.h"
#include "events/daily/DailyRewardsProperties.h"
#include "events/fishing/FishingEventProperties.h"
#include "events/offers/CraneOfferManagerProperties.h"
#include "events/offers/FlyingStartDealProperties.h"
#include "events/offers/KeyDealsProperties.h"
#include "events/rewards/RewardProperties.h"
#include "events/offers/OneTimeOfferProperties.h"
#include "events/offers/SaleManagerProperties.h"
#include "events/wheel/WheelOfFortuneProperties.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/tiles/BuildingWarehouseProperties.h"
#include "foundation/config/CombinedPropertiesDictionary.h"
#include "foundation/config/tiles/ExpansionProperties.h"
#include "foundation/config/FeatureFlagProperties.h"
#include "foundation/config/tiles/GridTileProperties.h"
#include "foundation/config/OrderedStringDictionary.h"
#include "foundation/config/PropertiesFile.h"
#include "foundation/config/tiles/WalkerBalloonProperties.h"
#include "islands/worldmap/IslandConnectionGraphProperties.h"
#include "online/FriendsManagerProperties.h"
#include "online/IslandVisitingCurrencyProperties.h"
#include "online/NewsletterProperties.h"
#include "quests/QuestsManagerProperties.h"
#include "store/AdMobInterstitialAdsProperties.h"
#include "store/AdSequenceProperties.h"
#include "store/InterstitialAdsProperties.h"
#include "store/VideoAds1Properties.h"
#include "store/VideoAds2Properties.h"
#include "store/VideoAds3Properties.h"

namespace kor {

class Properties {
public:
    static constexpr std::string_view PropertiesFileName = "kor5.objects";
    static constexpr std::string_view TypeKey = "type";

    // Base keys that other parts look up themselves.
    static constexpr std::string_view ExpansionSignPropertiesBaseKey = "BuySign";
    static constexpr std::string_view ExpansionChestPropertiesBaseKey = "ExpansionChest";
    static constexpr std::string_view SilverKeyWalkerBalloonPropertiesBaseKey = "silverKeyBalloon";

    // "type" values of the objects built by base key.
    static constexpr std::string_view CommercialTypeValue = "commercial";
    static constexpr std::string_view CommunityTypeValue = "community";
    static constexpr std::string_view DecorationTypeValue = "decoration";
    static constexpr std::string_view LandmarkTypeValue = "landmark";
    static constexpr std::string_view ResidentialTypeValue = "residential";
    static constexpr std::string_view AirshipPlatformTypeValue = "airshipPlatform";
    static constexpr std::string_view RoadTypeValue = "road";
    static constexpr std::string_view SceneryTypeValue = "scenery";
    static constexpr std::string_view ExpansionSignTypeValue = "expansionSign";
    static constexpr std::string_view ExpansionChestTypeValue = "expansionChest";
    static constexpr std::string_view IslandTypeValue = "island";
    static constexpr std::string_view IslandConnectionTypeValue = "islandConnection";
    static constexpr std::string_view WalkerBalloonTypeValue = "walkerBalloon";
    static constexpr std::string_view LevelTypeValue = "level";
    static constexpr std::string_view StartBalanceTypeValue = "startBalance";
    static constexpr std::string_view CurrencyConversionTypeValue = "currencyConversion";
    static constexpr std::string_view DailyRewardStreakTypeValue = "dailyRewardStreak";
    static constexpr std::string_view WheelOfFortuneStreakTypeValue = "wheelOfFortuneStreak";
    static constexpr std::string_view TreasureChestTypeValue = "treasureChest";
    static constexpr std::string_view CraneOfferIAPTypeValue = "craneOfferIAP";
    static constexpr std::string_view CraneOfferCurrencyTypeValue = "craneOfferCurrency";
    static constexpr std::string_view OngoingQuestTypeValue = "ongoingQuest";
    static constexpr std::string_view DailyQuestTypeValue = "dailyQuest";
    static constexpr std::string_view QuestGroupTypeValue = "questGroup";

    // overrides: full key to value, from the server (they never add keys, never change a "type" and
    // leave the keys marked "[NotOverridable]" alone). Reads the resource "kor5.objects.properties";
    // a missing or empty resource is ConfigurationNotFoundError.
    explicit Properties(OrderedStringDictionary overrides);
    // The same from a configuration given as text (tools and tests).
    Properties(ConfigurationText text, OrderedStringDictionary overrides);
    ~Properties();

    Properties(const Properties&) = delete;
    Properties& operator=(const Properties&) = delete;

    // The object of the base key as T, built on first request by its "type" and cached. None, with
    // a logged error, when the base key does not exist, has no "type", has a type no class reads, or
    // is an object of another class than T.
    template <class T>
    const T* GetProperties(std::string_view baseKey);
    // GetProperties of each base key in order; a failed lookup adds an element without an object.
    template <class T>
    std::vector<const T*> GetProperties(const std::vector<std::string>& baseKeys);
    // The same, keeping only the objects for which pred holds.
    template <class T, class Pred>
    std::vector<const T*> GetProperties(const std::vector<std::string>& baseKeys, Pred pred);

    // The base keys whose "type" is exactly type, in the order of their first entries in the text;
    // the same list object for the same type.
    const std::vector<std::string>& GetBaseKeysWithType(std::string_view type);
    bool HasProperties(std::string_view baseKey) const;
    bool HasProperties(std::string_view baseKey, std::string_view type) const;

    const CombinedPropertiesDictionary& PropsDict() const { return *_propsDict; }

    // ---- The objects built by the constructor
    const std::vector<const BuildingProperties*>& AllBuildingProperties() const { return _allBuildingProperties; }
    const std::vector<const BuildingProperties*>& AllCommercialBuildings() const { return _allCommercialBuildings; }
    const std::vector<const BuildingProperties*>& AllCommunityBuildings() const { return _allCommunityBuildings; }
    const std::vector<const BuildingProperties*>& AllDecorationBuildings() const { return _allDecorationBuildings; }
    const std::vector<const BuildingProperties*>& AllLandmarkBuildings() const { return _allLandmarkBuildings; }
    const std::vector<const BuildingProperties*>& AllResidentialBuildings() const { return _allResidentialBuildings; }
    const std::vector<const GridTileProperties*>& AllAirshipPlatforms() const { return _allAirshipPlatforms; }
    const std::vector<const GridTileProperties*>& AllScenery() const { return _allScenery; }
    const std::vector<const kor::IslandProperties*>& AllIslandProperties() const { return _allIslandProperties; }
    const std::vector<const WalkerBalloonProperties*>& AllWalkerBalloonProperties() const {
        return _allWalkerBalloonProperties;
    }

    const kor::AdMobInterstitialAdsProperties& AdMobInterstitialAdsProperties() const { return *_adMobInterstitialAdsProperties; }
    const kor::AdSequenceProperties& AdSequenceProperties() const { return *_adSequenceProperties; }
    const kor::BuildingWarehouseProperties& BuildingWarehouseProperties() const { return *_buildingWarehouseProperties; }
    const kor::CurrencyConversionsProperties& CurrencyConversionsProperties() const {
        return *_currencyConversionsProperties;
    }
    const kor::DailyRewardsProperties& DailyRewardsProperties() const { return *_dailyRewardsProperties; }
    const kor::ExpansionProperties& ExpansionProperties() const { return *_expansionProperties; }
    const kor::FeatureFlagProperties& FeatureFlagProperties() const { return *_featureFlagProperties; }
    const kor::FishingEventProperties& FishingEventProperties() const { return *_fishingEventProperties; }
    const kor::FlyingStartDealProperties& FlyingStartDealProperties() const { return *_flyingStartDealProperties; }
    const kor::FriendsManagerProperties& FriendsManagerProperties() const { return *_friendsManagerProperties; }
    const kor::GameStateProperties& GameStateProperties() const { return *_gameStateProperties; }
    const kor::InterstitialAdsProperties& InterstitialAdsProperties() const { return *_interstitialAdsProperties; }
    const kor::IslandConnectionGraphProperties& IslandConnectionGraphProperties() const {
        return *_islandConnectionGraphProperties;
    }
    const kor::IslandVisitingCurrencyProperties& IslandVisitingCurrencyProperties() const {
        return *_islandVisitingCurrencyProperties;
    }
    const kor::KeyDealsProperties& KeyDealsProperties() const { return *_keyDealsProperties; }
    // The limits on rewards that arrive as text from outside.
    const kor::RewardProperties& RewardProperties() const { return *_rewardProperties; }
    const kor::NewsletterProperties& NewsletterProperties() const { return *_newsletterProperties; }
    const kor::OneTimeOfferProperties& OneTimeOfferProperties() const { return *_oneTimeOfferProperties; }
    const kor::QuestsManagerProperties& QuestsManagerProperties() const { return *_questsManagerProperties; }
    const kor::TreasureChestManagerProperties& TreasureChestManagerProperties() const {
        return *_treasureChestManagerProperties;
    }
    const kor::VideoAds1Properties& VideoAds1Properties() const { return *_videoAds1Properties; }
    const kor::VideoAds2Properties& VideoAds2Properties() const { return *_videoAds2Properties; }
    const kor::VideoAds3Properties& VideoAds3Properties() const { return *_videoAds3Properties; }
    const kor::WheelOfFortuneProperties& WheelOfFortuneProperties() const { return *_wheelOfFortuneProperties; }
    const kor::SaleManagerProperties& SaleManagerProperties() const { return *_saleManagerProperties; }
    const CraneOfferManagerProperties& CraneManagerOfferProperties() const { return *_craneManagerOfferProperties; }

private:
    void Build();
    // The cached or newly built object of the base key, whatever its class; none after a logged error.
    const BaseProperties* GetCachedOrBuild(std::string_view baseKey);
    std::unique_ptr<BaseProperties> CreateByType(std::string_view baseKey, std::string_view type) const;
    static void LogWrongClass(std::string_view baseKey, const std::type_info& requested);

    template <class T>
    std::vector<const T*> Every(std::string_view type) {
        return GetProperties<T>(GetBaseKeysWithType(type));
    }

    std::unique_ptr<CombinedPropertiesDictionary> _propsDict;
    std::unordered_map<std::string, std::unique_ptr<BaseProperties>> _propertiesCache;
    // Values keep their addresses when the map grows, so the lists handed out stay valid.
    std::unordered_map<std::string, std::vector<std::string>> _keysByType;

    std::unique_ptr<const kor::AdMobInterstitialAdsProperties> _adMobInterstitialAdsProperties;
    std::unique_ptr<const kor::AdSequenceProperties> _adSequenceProperties;
    std::unique_ptr<const kor::BuildingWarehouseProperties> _buildingWarehouseProperties;
    std::unique_ptr<const kor::CurrencyConversionsProperties> _currencyConversionsProperties;
    std::unique_ptr<const kor::DailyRewardsProperties> _dailyRewardsProperties;
    std::unique_ptr<const kor::ExpansionProperties> _expansionProperties;
    std::unique_ptr<const kor::FeatureFlagProperties> _featureFlagProperties;
    std::unique_ptr<const kor::FishingEventProperties> _fishingEventProperties;
    std::unique_ptr<const kor::FlyingStartDealProperties> _flyingStartDealProperties;
    std::unique_ptr<const kor::FriendsManagerProperties> _friendsManagerProperties;
    std::unique_ptr<const kor::GameStateProperties> _gameStateProperties;
    std::unique_ptr<const kor::InterstitialAdsProperties> _interstitialAdsProperties;
    std::unique_ptr<const kor::IslandConnectionGraphProperties> _islandConnectionGraphProperties;
    std::unique_ptr<const kor::IslandVisitingCurrencyProperties> _islandVisitingCurrencyProperties;
    std::unique_ptr<const kor::KeyDealsProperties> _keyDealsProperties;
    std::unique_ptr<const kor::RewardProperties> _rewardProperties;
    std::unique_ptr<const kor::NewsletterProperties> _newsletterProperties;
    std::unique_ptr<const kor::OneTimeOfferProperties> _oneTimeOfferProperties;
    std::unique_ptr<const kor::QuestsManagerProperties> _questsManagerProperties;
    std::unique_ptr<const kor::TreasureChestManagerProperties> _treasureChestManagerProperties;
    std::unique_ptr<const kor::VideoAds1Properties> _videoAds1Properties;
    std::unique_ptr<const kor::VideoAds2Properties> _videoAds2Properties;
    std::unique_ptr<const kor::VideoAds3Properties> _videoAds3Properties;
    std::unique_ptr<const kor::WheelOfFortuneProperties> _wheelOfFortuneProperties;
    std::unique_ptr<const kor::SaleManagerProperties> _saleManagerProperties;
    std::unique_ptr<const CraneOfferManagerProperties> _craneManagerOfferProperties;

    std::vector<const kor::IslandProperties*> _allIslandProperties;
    std::vector<const WalkerBalloonProperties*> _allWalkerBalloonProperties;
    std::vector<const GridTileProperties*> _allAirshipPlatforms;
    std::vector<const BuildingProperties*> _allCommercialBuildings;
    std::vector<const BuildingProperties*> _allCommunityBuildings;
    std::vector<const BuildingProperties*> _allDecorationBuildings;
    std::vector<const BuildingProperties*> _allLandmarkBuildings;
    std::vector<const BuildingProperties*> _allResidentialBuildings;
    std::vector<const GridTileProperties*> _allScenery;
    std::vector<const BuildingProperties*> _allBuildingProperties;
};

template <class T>
const T* Properties::GetProperties(std::string_view baseKey) {
    const BaseProperties* found = GetCachedOrBuild(baseKey);
    if (found == nullptr) return nullptr;
    // The cached object stays as it is: other parts may hold it already.
    const T* typed = dynamic_cast<const T*>(found);
    if (typed == nullptr) LogWrongClass(baseKey, typeid(T));
    return typed;
}

template <class T>
std::vector<const T*> Properties::GetProperties(const std::vector<std::string>& baseKeys) {
    std::vector<const T*> result;
    result.reserve(baseKeys.size());
    for (const std::string& baseKey : baseKeys) result.push_back(GetProperties<T>(baseKey));
    return result;
}

template <class T, class Pred>
std::vector<const T*> Properties::GetProperties(const std::vector<std::string>& baseKeys, Pred pred) {
    std::vector<const T*> result;
    for (const std::string& baseKey : baseKeys) {
        const T* properties = GetProperties<T>(baseKey);
        if (properties != nullptr && pred(*properties)) result.push_back(properties);
    }
    return result;
}

}  // namespace kor
