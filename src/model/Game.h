// The composition root of one game: builds every gameplay manager in the fixed order of its
// composition tables, serialises and releases them in theirs (BasicGame), with the game's own
// manager classes.
#pragma once

#include "buildings/BuildingWarehouseManager.h"
#include "buildings/BuildingsManager.h"
#include "buildings/cranes/CraneManager.h"
#include "economy/state/CurrencyConversionManager.h"
#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "model/BasicGame.h"
#include "model/GameCityAdvisor.h"
#include "foundation/application/CriticalProcesses.h"
#include "model/GameServer.h"
#include "model/RegistrarLikeCounts.h"
#include "registry/Properties.h"
#include "registry/PropertiesTileConfiguration.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/application/SessionManager.h"
#include "foundation/time/Timing.h"
#include "events/chests/TreasureChestManager.h"
#include "events/daily/DailyRewardsManager.h"
#include "events/offers/SaleManager.h"
#include "events/fishing/FishingEvent.h"
#include "events/chests/TreasureChestTutorialSource.h"
#include "events/fishing/FishingEventTutorialSource.h"
#include "events/offers/CraneOfferManager.h"
#include "events/offers/FlyingStartDealManager.h"
#include "events/offers/KeyDealsManager.h"
#include "events/offers/OneTimeOfferManager.h"
#include "events/rewards/ServerGifts.h"
#include "events/wheel/ArcadeManager.h"
#include "islands/ExpansionCostManager.h"
#include "islands/setup/IslandsManager.h"
#include "islands/worldmap/IslandsManagerForWorldMap.h"
#include "islands/worldmap/WorldMap.h"
#include "online/leaderboards/LeaderboardsManager.h"
#include "online/web/NewsletterManager.h"
#include "online/friends/FriendsManager.h"
#include "online/friends/LikeRegistrar.h"
#include "online/visiting/IslandVisitingCurrencyManager.h"
#include "online/visiting/IslandVisitingManager.h"
#include "online/promo/CrossPromoPopupScheduler.h"
#include "presentation/popups/PopupManager.h"
#include "quests/QuestFactory.h"
#include "quests/QuestsManager.h"
#include "quests/tutorial/TutorialIntermediary.h"
#include "quests/tutorial/TutorialManager.h"
#include "store/IAPOfferStore.h"
#include "store/MoreCashGoldPopupRequester.h"
#include "store/ads/AdProviderPool.h"
#include "store/ads/InterstitialAdsManager.h"
#include "store/ads/VideoAds1Manager.h"
#include "store/ads/VideoAds2Manager.h"
#include "store/ads/VideoAds3Manager.h"
#include "store/analytics/EngagementTracker.h"
#include "store/analytics/RatingRequester.h"
#include "store/notifications/ComeBackNotificationsManager.h"
#include "store/notifications/LocalNotificationManager.h"

namespace kor {

// Binds the names BasicGame takes from its first template argument to the game's own classes; it
// holds only aliases, so it has no state or run-time cost. Most aliases repeat the class name, but
// some do not: MoreCashGoldRequester is MoreCashGoldPopupRequester, LikeCounts is
// RegistrarLikeCounts, TileConfiguration is PropertiesTileConfiguration, CityAdvisor is
// GameCityAdvisor, WorldMapIslands is IslandsManagerForWorldMap and OfferStore is IAPOfferStore.
// Keep the kor:: on the right-hand side: without it, an alias with the same name as its class
// would change what that name means inside the struct, which compilers may reject. The order of
// the lines has no effect on construction, which follows the tables in GameComposition.
struct GameManagerTypes {
    using RoutineRunner = kor::RoutineRunner;
    using Properties = kor::Properties;
    using Timing = kor::Timing;
    using CriticalProcesses = kor::CriticalProcesses;
    using SessionManager = kor::SessionManager;
    using PopupManager = kor::PopupManager;
    using MoreCashGoldRequester = kor::MoreCashGoldPopupRequester;
    using GameState = kor::GameState;
    using GameStats = kor::GameStats;
    using ExpansionCostManager = kor::ExpansionCostManager;
    using FriendsManager = kor::FriendsManager;
    using LikeRegistrar = kor::LikeRegistrar;
    using LikeCounts = kor::RegistrarLikeCounts;
    using IslandVisitingManager = kor::IslandVisitingManager;
    using IslandVisitingCurrencyManager = kor::IslandVisitingCurrencyManager;
    using CraneManager = kor::CraneManager;
    using TileConfiguration = kor::PropertiesTileConfiguration;
    using BuildingWarehouseManager = kor::BuildingWarehouseManager;
    using BuildingsManager = kor::BuildingsManager;
    using CurrencyConversionManager = kor::CurrencyConversionManager;
    using CityAdvisor = kor::GameCityAdvisor;
    using IslandsManager = kor::IslandsManager;
    using WorldMapIslands = kor::IslandsManagerForWorldMap;
    using WorldMap = kor::WorldMap;
    using CrossPromoPopupScheduler = kor::CrossPromoPopupScheduler;
    using ArcadeManager = kor::ArcadeManager;
    using QuestFactory = kor::QuestFactory;
    using QuestsManager = kor::QuestsManager;
    using FishingEvent = kor::FishingEvent;
    using FishingEventTutorialSource = kor::FishingEventTutorialSource;
    using TreasureChestTutorialSource = kor::TreasureChestTutorialSource;
    using ServerGifts = kor::ServerGifts;
    using TutorialIntermediary = kor::TutorialIntermediary;
    using TutorialManager = kor::TutorialManager;
    using AdProviderPool = kor::AdProviderPool;
    using VideoAds1Manager = kor::VideoAds1Manager;
    using VideoAds2Manager = kor::VideoAds2Manager;
    using VideoAds3Manager = kor::VideoAds3Manager;
    using SaleManager = kor::SaleManager;
    using InterstitialAdsManager = kor::InterstitialAdsManager;
    using DailyRewardsManager = kor::DailyRewardsManager;
    using TreasureChestManager = kor::TreasureChestManager;
    using LocalNotificationManager = kor::LocalNotificationManager;
    using ComeBackNotificationsManager = kor::ComeBackNotificationsManager;
    using RatingRequester = kor::RatingRequester;
    using EngagementTracker = kor::EngagementTracker;
    using OfferStore = kor::IAPOfferStore;
    using KeyDealsManager = kor::KeyDealsManager;
    using OneTimeOfferManager = kor::OneTimeOfferManager;
    using CraneOfferManager = kor::CraneOfferManager;
    using FlyingStartDealManager = kor::FlyingStartDealManager;
    using LeaderboardsManager = kor::LeaderboardsManager;
    using NewsletterManager = kor::NewsletterManager;
};

// Keeps each source file that includes this header from generating its own copy of the non-inline
// members of this large template. Exactly one source file has to hold the matching explicit
// instantiation, template class BasicGame<GameManagerTypes, GameServer>, or the link ends with
// undefined symbols. The arguments must stay the same as those in the base of Game below; if only
// one of the two is changed, this line no longer covers the base that is really used. The class
// definition itself is still instantiated wherever Game is defined, because a base class must be
// complete.
extern template class BasicGame<GameManagerTypes, GameServer>;

// Gives the instantiated template a plain class name, so a header can forward-declare Game without
// seeing the template or the manager headers. It adds no members: its constructors are those of
// BasicGame, so a changed parameter list there reaches the callers of Game with no edit here. A
// field added here would be set only by its own default initialiser, since the inherited
// constructors know nothing of it. The accessors that GameServer::SyncWithServer calls on a Game
// (GameState, GameStats, IslandsManager) also come from the base.
class Game final : public BasicGame<GameManagerTypes, GameServer> {
public:
    using BasicGame::BasicGame;
};

}  // namespace kor
