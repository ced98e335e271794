// The three fixed orders of a game's composition root, as data: the order in which the game builds
// its objects (with the storage key each one is given), the order in which it asks its managers to
// write their state, and the order in which it releases those that hold subscriptions or routines.
// The game walks these tables; an entry whose subsystem is not built yet keeps its place and is
// skipped (Built false), so adding a manager later means building it where the table already has it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kor {

// Every object a game builds, in construction order.
enum class GameObjectId {
    TutorialIntermediary,
    GameRoutineRunner,
    Properties,
    Timing,
    CriticalProcesses,
    SessionManager,
    PopupManager,
    GameState,
    GameStats,
    LocalNotificationManager,
    AdProviderPool,
    VideoAds1Manager,
    VideoAds2Manager,
    VideoAds3Manager,
    SaleManager,
    ExpansionCostManager,
    FriendsManager,
    LikeRegistrar,
    IslandVisitingManager,
    CraneManager,
    BuildingWarehouseManager,
    BuildingsManager,
    CurrencyConversionManager,
    TreasureChestManager,
    CityAdvisor,
    IslandsManager,
    WorldMap,
    CrossPromoPopupScheduler,
    IslandVisitingCurrencyManager,
    ArcadeManager,
    QuestFactory,
    FishingEvent,
    InterstitialAdsManager,
    KeyDealsManager,
    ComeBackNotificationsManager,
    OneTimeOfferManager,
    ServerGifts,
    LeaderboardsManager,
    QuestsManager,
    CraneOfferManager,
    FlyingStartDealManager,
    NewsletterManager,
    RatingRequester,
    EngagementTracker,
    TutorialManager,
    // Not an object: the tutorial go-between is given the tutorial manager.
    ConnectTutorialIntermediary,
    DailyRewardsManager,
};

class GameComposition {
public:
    struct Step {
        GameObjectId Id;
        // The class built (or, for the connecting step, what happens).
        std::string_view Builds;
        // The game root's sub-dictionary given as the first constructor argument; empty for none.
        std::string_view StorageKey;
        // False while the subsystem that owns the class is not built yet.
        bool Built;
    };

    struct Entry {
        GameObjectId Id;
        std::string_view Name;
        bool Built;
    };

    static constexpr std::string_view TimingStorageKey = "Timing";
    static constexpr std::string_view GameStateStorageKey = "GameState";
    static constexpr std::string_view GameStatsStorageKey = "GameStats";
    static constexpr std::string_view LocalNotificationManagerStorageKey = "LocalNotificationManager";
    static constexpr std::string_view AdProviderPoolStorageKey = "AdProviderPool";
    static constexpr std::string_view VideoAds1ManagerStorageKey = "VideoAds1Manager";
    static constexpr std::string_view VideoAds2ManagerStorageKey = "VideoAds2Manager";
    static constexpr std::string_view VideoAds3ManagerStorageKey = "VideoAds3Manager";
    static constexpr std::string_view SaleManagerStorageKey = "SaleManager";
    static constexpr std::string_view ExpansionCostManagerStorageKey = "ExpansionCostManager";
    static constexpr std::string_view FriendsManagerStorageKey = "FriendsManager";
    static constexpr std::string_view LikeRegistrarStorageKey = "LikeRegistrar";
    static constexpr std::string_view IslandVisitingManagerStorageKey = "OtherIslandsData";
    static constexpr std::string_view CraneManagerStorageKey = "CraneManager";
    static constexpr std::string_view BuildingWarehouseManagerStorageKey = "BuildingWarehouseManager";
    static constexpr std::string_view BuildingsManagerStorageKey = "BuildingsManager";
    static constexpr std::string_view TreasureChestManagerStorageKey = "TreasureChestManager";
    static constexpr std::string_view IslandsManagerStorageKey = "IslandsManager";
    static constexpr std::string_view WorldMapStorageKey = "WorldMap";
    static constexpr std::string_view CrossPromoPopupSchedulerStorageKey = "CrossPromo";
    static constexpr std::string_view IslandVisitingCurrencyManagerStorageKey = "IslandVisitingTokenManager";
    static constexpr std::string_view ArcadeManagerStorageKey = "MinigamesManager";
    static constexpr std::string_view FishingEventStorageKey = "FishingEvent";
    static constexpr std::string_view InterstitialAdsManagerStorageKey = "InterstitialAdsManager";
    static constexpr std::string_view KeyDealsManagerStorageKey = "KeyDealsManager";
    static constexpr std::string_view OneTimeOfferManagerStorageKey = "OneTimeOfferManager";
    static constexpr std::string_view ServerGiftsStorageKey = "ServerGifts";
    static constexpr std::string_view QuestsManagerStorageKey = "QuestsManager";
    static constexpr std::string_view CraneOfferManagerStorageKey = "CraneOfferManager";
    static constexpr std::string_view FlyingStartDealManagerStorageKey = "FlyingStartDeal";
    static constexpr std::string_view NewsletterManagerStorageKey = "NewsletterManager";
    static constexpr std::string_view RatingRequesterStorageKey = "RatingRequester";
    static constexpr std::string_view TutorialManagerStorageKey = "TutorialManager";
    static constexpr std::string_view DailyRewardsManagerStorageKey = "DailyRewardsManager";

    static constexpr std::string_view GameRoutineRunnerName = "GameRoutineRunner";

    // Each manager's constructor receives its own collaborators, so this is also the dependency order.
    static constexpr std::array<Step, 47> ConstructionOrder{{
        {GameObjectId::TutorialIntermediary, "TutorialIntermediary", "", true},
        {GameObjectId::GameRoutineRunner, "RoutineRunner", "", true},
        {GameObjectId::Properties, "Properties", "", true},
        {GameObjectId::Timing, "Timing", TimingStorageKey, true},
        {GameObjectId::CriticalProcesses, "CriticalProcesses", "", true},
        {GameObjectId::SessionManager, "SessionManager", "", true},
        {GameObjectId::PopupManager, "PopupManager", "", true},
        {GameObjectId::GameState, "GameState", GameStateStorageKey, true},
        {GameObjectId::GameStats, "GameStats", GameStatsStorageKey, true},
        {GameObjectId::LocalNotificationManager, "LocalNotificationManager", LocalNotificationManagerStorageKey, true},
        {GameObjectId::AdProviderPool, "AdProviderPool", AdProviderPoolStorageKey, true},
        {GameObjectId::VideoAds1Manager, "VideoAds1Manager", VideoAds1ManagerStorageKey, true},
        {GameObjectId::VideoAds2Manager, "VideoAds2Manager", VideoAds2ManagerStorageKey, true},
        {GameObjectId::VideoAds3Manager, "VideoAds3Manager", VideoAds3ManagerStorageKey, true},
        {GameObjectId::SaleManager, "SaleManager", SaleManagerStorageKey, true},
        {GameObjectId::ExpansionCostManager, "ExpansionCostManager", ExpansionCostManagerStorageKey, true},
        {GameObjectId::FriendsManager, "FriendsManager", FriendsManagerStorageKey, true},
        {GameObjectId::LikeRegistrar, "LikeRegistrar", LikeRegistrarStorageKey, true},
        {GameObjectId::IslandVisitingManager, "IslandVisitingManager", IslandVisitingManagerStorageKey, true},
        {GameObjectId::CraneManager, "CraneManager", CraneManagerStorageKey, true},
        {GameObjectId::BuildingWarehouseManager, "BuildingWarehouseManager", BuildingWarehouseManagerStorageKey, true},
        {GameObjectId::BuildingsManager, "BuildingsManager", BuildingsManagerStorageKey, true},
        {GameObjectId::CurrencyConversionManager, "CurrencyConversionManager", "", true},
        {GameObjectId::TreasureChestManager, "TreasureChestManager", TreasureChestManagerStorageKey, true},
        {GameObjectId::CityAdvisor, "CityAdvisor", "", true},
        {GameObjectId::IslandsManager, "IslandsManager", IslandsManagerStorageKey, true},
        {GameObjectId::WorldMap, "WorldMap", WorldMapStorageKey, true},
        {GameObjectId::CrossPromoPopupScheduler, "CrossPromoPopupScheduler", CrossPromoPopupSchedulerStorageKey, true},
        {GameObjectId::IslandVisitingCurrencyManager, "IslandVisitingCurrencyManager",
         IslandVisitingCurrencyManagerStorageKey, true},
        {GameObjectId::ArcadeManager, "ArcadeManager", ArcadeManagerStorageKey, true},
        {GameObjectId::QuestFactory, "QuestFactory", "", true},
        {GameObjectId::FishingEvent, "FishingEvent", FishingEventStorageKey, true},
        {GameObjectId::InterstitialAdsManager, "InterstitialAdsManager", InterstitialAdsManagerStorageKey, true},
        {GameObjectId::KeyDealsManager, "KeyDealsManager", KeyDealsManagerStorageKey, true},
        {GameObjectId::ComeBackNotificationsManager, "ComeBackNotificationsManager", "", true},
        {GameObjectId::OneTimeOfferManager, "OneTimeOfferManager", OneTimeOfferManagerStorageKey, true},
        {GameObjectId::ServerGifts, "ServerGifts", ServerGiftsStorageKey, true},
        {GameObjectId::LeaderboardsManager, "LeaderboardsManager", "", true},
        {GameObjectId::QuestsManager, "QuestsManager", QuestsManagerStorageKey, true},
        {GameObjectId::CraneOfferManager, "CraneOfferManager", CraneOfferManagerStorageKey, true},
        {GameObjectId::FlyingStartDealManager, "FlyingStartDealManager", FlyingStartDealManagerStorageKey, true},
        {GameObjectId::NewsletterManager, "NewsletterManager", NewsletterManagerStorageKey, true},
        {GameObjectId::RatingRequester, "RatingRequester", RatingRequesterStorageKey, true},
        {GameObjectId::EngagementTracker, "EngagementTracker", "", true},
        {GameObjectId::TutorialManager, "TutorialManager", TutorialManagerStorageKey, true},
        {GameObjectId::ConnectTutorialIntermediary, "TutorialIntermediary::SetTutorialManager", "", true},
        {GameObjectId::DailyRewardsManager, "DailyRewardsManager", DailyRewardsManagerStorageKey, true},
    }};

    // Timing, GameStats and TutorialManager write at each change and are not asked; the others keep
    // no state in the save tree. Managers listed here are asked even when they also write at each
    // change (the expansion costs, the warehouse, the buildings), so a save holds what they hold.
    static constexpr std::array<Entry, 32> SerializeOrder{{
        {GameObjectId::LocalNotificationManager, "LocalNotificationManager", true},
        {GameObjectId::AdProviderPool, "AdProviderPool", true},
        {GameObjectId::VideoAds1Manager, "VideoAds1Manager", true},
        {GameObjectId::VideoAds2Manager, "VideoAds2Manager", true},
        {GameObjectId::VideoAds3Manager, "VideoAds3Manager", true},
        {GameObjectId::InterstitialAdsManager, "InterstitialAdsManager", true},
        {GameObjectId::GameState, "GameState", true},
        {GameObjectId::SaleManager, "SaleManager", true},
        {GameObjectId::ExpansionCostManager, "ExpansionCostManager", true},
        {GameObjectId::FriendsManager, "FriendsManager", true},
        {GameObjectId::LikeRegistrar, "LikeRegistrar", true},
        {GameObjectId::IslandVisitingManager, "IslandVisitingManager", true},
        {GameObjectId::CraneManager, "CraneManager", true},
        {GameObjectId::BuildingWarehouseManager, "BuildingWarehouseManager", true},
        {GameObjectId::BuildingsManager, "BuildingsManager", true},
        {GameObjectId::TreasureChestManager, "TreasureChestManager", true},
        {GameObjectId::IslandsManager, "IslandsManager", true},
        {GameObjectId::WorldMap, "WorldMap", true},
        {GameObjectId::IslandVisitingCurrencyManager, "IslandVisitingCurrencyManager", true},
        {GameObjectId::FishingEvent, "FishingEvent", true},
        {GameObjectId::ArcadeManager, "ArcadeManager", true},
        {GameObjectId::KeyDealsManager, "KeyDealsManager", true},
        {GameObjectId::DailyRewardsManager, "DailyRewardsManager", true},
        {GameObjectId::OneTimeOfferManager, "OneTimeOfferManager", true},
        {GameObjectId::ServerGifts, "ServerGifts", true},
        {GameObjectId::LeaderboardsManager, "LeaderboardsManager", true},
        {GameObjectId::QuestsManager, "QuestsManager", true},
        {GameObjectId::CraneOfferManager, "CraneOfferManager", true},
        {GameObjectId::CrossPromoPopupScheduler, "CrossPromoPopupScheduler", true},
        {GameObjectId::FlyingStartDealManager, "FlyingStartDealManager", true},
        {GameObjectId::NewsletterManager, "NewsletterManager", true},
        {GameObjectId::RatingRequester, "RatingRequester", true},
    }};

    // The routine runner goes first: its routines may touch the managers released after it.
    // The quests follow the game state and the statistics: they leave them with the game. The
    // tutorials go next: they drop what they hear of the statistics, cranes, warehouse and world map
    // (and, later, of the fishing event). Then the fishing event, whose quest's progressor listens to
    // the game state, and the daily rewards, which listen to the game state, the tutorials and their
    // video placement and may have a video running. The treasure chests likewise (the game state, the
    // tutorials, their video placement, the session and the trusted clock).
    // The offers follow: their waits and their subscriptions to the game state, the cranes, the
    // tutorials and the store end with the game.
    static constexpr std::array<Entry, 17> ReleaseOrder{{
        {GameObjectId::GameRoutineRunner, "GameRoutineRunner", true},
        {GameObjectId::GameStats, "GameStats", true},
        {GameObjectId::QuestsManager, "QuestsManager", true},
        {GameObjectId::TutorialManager, "TutorialManager", true},
        {GameObjectId::FishingEvent, "FishingEvent", true},
        {GameObjectId::DailyRewardsManager, "DailyRewardsManager", true},
        {GameObjectId::TreasureChestManager, "TreasureChestManager", true},
        {GameObjectId::ServerGifts, "ServerGifts", true},
        {GameObjectId::AdProviderPool, "AdProviderPool", true},
        {GameObjectId::SaleManager, "SaleManager", true},
        {GameObjectId::RatingRequester, "RatingRequester", true},
        {GameObjectId::InterstitialAdsManager, "InterstitialAdsManager", true},
        {GameObjectId::FriendsManager, "FriendsManager", true},
        {GameObjectId::OneTimeOfferManager, "OneTimeOfferManager", true},
        {GameObjectId::KeyDealsManager, "KeyDealsManager", true},
        {GameObjectId::CraneOfferManager, "CraneOfferManager", true},
        {GameObjectId::FlyingStartDealManager, "FlyingStartDealManager", true},
    }};
};

}  // namespace kor
