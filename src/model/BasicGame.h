// The composition root of one game, over the set of manager classes it builds (`Types`: the game's
// own classes for Game, recording stand-ins in the composition tests). The constructor builds every
// object in the fixed order of GameComposition::ConstructionOrder, giving each its sub-dictionary of
// the game root and its collaborators; Serialize and Release walk their own tables. Nothing is
// shared between two games: each builds all of its objects anew on the current game root.
//
// The managers of subsystems that are not built yet keep their places in the tables and are skipped.
#pragma once

#include <memory>
#include <string>

#include "device/Device.h"
#include "engine/platform/Settings.h"
#include "foundation/config/ParsingUtility.h"
#include "registry/ContentCheck.h"
#include "model/GameComposition.h"
#include "foundation/storage/KorGameVersion.h"
#include "foundation/storage/StorageDictionary.h"
#include "quests/tutorial/TutorialManager.h"
#include "store/FirebaseManager.h"

namespace kor {

// GameServerT is GameServer for the game; it provides OverriddenGameProperties() and
// WebService().Multipliers().
template <class Types, class GameServerT>
class BasicGame : public GameComposition {
public:
    using RoutineRunnerType = typename Types::RoutineRunner;
    using PropertiesType = typename Types::Properties;
    using TimingType = typename Types::Timing;
    using CriticalProcessesType = typename Types::CriticalProcesses;
    using SessionManagerType = typename Types::SessionManager;
    using PopupManagerType = typename Types::PopupManager;
    using MoreCashGoldRequesterType = typename Types::MoreCashGoldRequester;
    using GameStateType = typename Types::GameState;
    using GameStatsType = typename Types::GameStats;
    using ExpansionCostManagerType = typename Types::ExpansionCostManager;
    using FriendsManagerType = typename Types::FriendsManager;
    using LikeRegistrarType = typename Types::LikeRegistrar;
    using LikeCountsType = typename Types::LikeCounts;
    using IslandVisitingManagerType = typename Types::IslandVisitingManager;
    using IslandVisitingCurrencyManagerType = typename Types::IslandVisitingCurrencyManager;
    using CityAdvisorType = typename Types::CityAdvisor;
    using CurrencyConversionManagerType = typename Types::CurrencyConversionManager;
    using IslandsManagerType = typename Types::IslandsManager;
    using CraneManagerType = typename Types::CraneManager;
    using TileConfigurationType = typename Types::TileConfiguration;
    using BuildingWarehouseManagerType = typename Types::BuildingWarehouseManager;
    using BuildingsManagerType = typename Types::BuildingsManager;
    using WorldMapIslandsType = typename Types::WorldMapIslands;
    using WorldMapType = typename Types::WorldMap;
    using CrossPromoPopupSchedulerType = typename Types::CrossPromoPopupScheduler;
    using ArcadeManagerType = typename Types::ArcadeManager;
    using QuestFactoryType = typename Types::QuestFactory;
    using QuestsManagerType = typename Types::QuestsManager;
    using FishingEventType = typename Types::FishingEvent;
    using FishingEventTutorialSourceType = typename Types::FishingEventTutorialSource;
    using ServerGiftsType = typename Types::ServerGifts;
    using TutorialIntermediaryType = typename Types::TutorialIntermediary;
    using TutorialManagerType = typename Types::TutorialManager;
    using AdProviderPoolType = typename Types::AdProviderPool;
    using VideoAds1ManagerType = typename Types::VideoAds1Manager;
    using VideoAds2ManagerType = typename Types::VideoAds2Manager;
    using VideoAds3ManagerType = typename Types::VideoAds3Manager;
    using SaleManagerType = typename Types::SaleManager;
    using InterstitialAdsManagerType = typename Types::InterstitialAdsManager;
    using DailyRewardsManagerType = typename Types::DailyRewardsManager;
    using TreasureChestManagerType = typename Types::TreasureChestManager;
    using TreasureChestTutorialSourceType = typename Types::TreasureChestTutorialSource;
    using LocalNotificationManagerType = typename Types::LocalNotificationManager;
    using ComeBackNotificationsManagerType = typename Types::ComeBackNotificationsManager;
    using RatingRequesterType = typename Types::RatingRequester;
    using EngagementTrackerType = typename Types::EngagementTracker;
    using OfferStoreType = typename Types::OfferStore;
    using KeyDealsManagerType = typename Types::KeyDealsManager;
    using OneTimeOfferManagerType = typename Types::OneTimeOfferManager;
    using CraneOfferManagerType = typename Types::CraneOfferManager;
    using FlyingStartDealManagerType = typename Types::FlyingStartDealManager;
    using LeaderboardsManagerType = typename Types::LeaderboardsManager;
    using NewsletterManagerType = typename Types::NewsletterManager;

    // Development: true starts every game with all its tutorials completed (play scripts and tests
    // about other features); false or absent in a shipped game.
    static constexpr std::string_view TutorialsDoneSettingKey = "Debug.TutorialsDone";
    // The web service's answer key that switches the notifications' badge numbers.
    static constexpr std::string_view UseBadgeAnswerKey = "use_badge";

    // `storage` is the game root. The device and the server services are not owned and outlive the game.
    BasicGame(StorageDictionary storage, Device& device, GameServerT& gameServer, KorGameVersion firstVersion)
        : _storage(std::move(storage)), _device(&device), _gameServer(&gameServer), _firstVersion(firstVersion) {
        // Each built step runs in table order, and a later step dereferences what earlier ones
        // left in the members, so moving a step ahead of one it depends on dereferences a null
        // pointer. In a table of three steps whose second is not built, Build runs twice and the
        // second's member stays null. If a step throws, the destructor does not run, and so
        // neither does Release; the members made so far are still destroyed.
        for (const Step& step : ConstructionOrder) {
            if (step.Built) Build(step.Id);
        }
    }
    // Release runs while all the objects still exist, before the members are destroyed one by one,
    // so a manager that lets go of a subscription can still reach its collaborators. After an
    // earlier explicit Release this call returns at once and only the destruction is left.
    ~BasicGame() { Release(); }
    // The managers hold references and pointers to one another and to members of this object, so a
    // copy would point into the game it was taken from. Declaring the copy operations deleted also
    // keeps the compiler from supplying moves.
    BasicGame(const BasicGame&) = delete;
    BasicGame& operator=(const BasicGame&) = delete;

    // These accessors dereference without a check: one whose step is marked as not built has a
    // null pointer behind it and must not be called. They are const but return mutable references,
    // because a unique_ptr does not pass its own constness on to the object. The references stay
    // valid after Release and end with the game.
    PropertiesType& Properties() const { return *_properties; }
    RoutineRunnerType& GameRoutineRunner() const { return *_gameRoutineRunner; }
    TimingType& Timing() const { return *_timing; }
    GameStatsType& GameStats() const { return *_gameStats; }
    GameStateType& GameState() const { return *_gameState; }
    PopupManagerType& PopupManager() const { return *_popupManager; }
    CurrencyConversionManagerType& CurrencyConversionManager() const { return *_currencyConversionManager; }
    CityAdvisorType& CityAdvisor() const { return *_cityAdvisor; }
    CriticalProcessesType& CriticalProcesses() const { return *_criticalProcesses; }
    IslandsManagerType& IslandsManager() const { return *_islandsManager; }
    CraneManagerType& CraneManager() const { return *_craneManager; }
    ExpansionCostManagerType& ExpansionCostManager() const { return *_expansionCostManager; }
    FriendsManagerType& FriendsManager() const { return *_friendsManager; }
    LikeRegistrarType& LikeRegistrar() const { return *_likeRegistrar; }
    // The like registrar as the leaderboards' like-count cache.
    LikeCountsType& LikeCounts() const { return *_likeCounts; }
    IslandVisitingManagerType& IslandVisitingManager() const { return *_islandVisitingManager; }
    IslandVisitingCurrencyManagerType& IslandVisitingCurrencyManager() const { return *_islandVisitingCurrencyManager; }
    BuildingWarehouseManagerType& BuildingWarehouseManager() const { return *_buildingWarehouseManager; }
    BuildingsManagerType& BuildingsManager() const { return *_buildingsManager; }
    ArcadeManagerType& ArcadeManager() const { return *_arcadeManager; }
    QuestFactoryType& QuestFactory() const { return *_questFactory; }
    QuestsManagerType& QuestsManager() const { return *_questsManager; }
    FishingEventType& FishingEvent() const { return *_fishingEvent; }
    ServerGiftsType& ServerGifts() const { return *_serverGifts; }
    WorldMapType& WorldMap() const { return *_worldMap; }
    CrossPromoPopupSchedulerType& CrossPromoPopupScheduler() const { return *_crossPromoPopupScheduler; }
    // The same instance is handed to the local notifications and to the treasure chests, so a
    // caller here sees the session that both of them see.
    SessionManagerType& SessionManager() const { return *_sessionManager; }
    TutorialIntermediaryType& TutorialIntermediary() const { return *_tutorialIntermediary; }
    TutorialManagerType& TutorialManager() const { return *_tutorialManager; }
    AdProviderPoolType& AdProviderPool() const { return *_adProviderPool; }
    VideoAds1ManagerType& VideoAds1Manager() const { return *_videoAds1Manager; }
    VideoAds2ManagerType& VideoAds2Manager() const { return *_videoAds2Manager; }
    VideoAds3ManagerType& VideoAds3Manager() const { return *_videoAds3Manager; }
    SaleManagerType& SaleManager() const { return *_saleManager; }
    InterstitialAdsManagerType& InterstitialAdsManager() const { return *_interstitialAdsManager; }
    DailyRewardsManagerType& DailyRewardsManager() const { return *_dailyRewardsManager; }
    TreasureChestManagerType& TreasureChestManager() const { return *_treasureChestManager; }
    LocalNotificationManagerType& LocalNotificationManager() const { return *_localNotificationManager; }
    RatingRequesterType& RatingRequester() const { return *_ratingRequester; }
    EngagementTrackerType& EngagementTracker() const { return *_engagementTracker; }
    KeyDealsManagerType& KeyDealsManager() const { return *_keyDealsManager; }
    OneTimeOfferManagerType& OneTimeOfferManager() const { return *_oneTimeOfferManager; }
    CraneOfferManagerType& CraneOfferManager() const { return *_craneOfferManager; }
    FlyingStartDealManagerType& FlyingStartDealManager() const { return *_flyingStartDealManager; }
    LeaderboardsManagerType& LeaderboardsManager() const { return *_leaderboardsManager; }
    NewsletterManagerType& NewsletterManager() const { return *_newsletterManager; }
    // The offers' view of the server services' store.
    OfferStoreType& OfferStore() const { return *_offerStore; }

    // The reference is to this game's own copy, so it must not be kept beyond the game.
    const KorGameVersion& FirstVersion() const { return _firstVersion; }

    // Each manager with state writes it into its sub-dictionary, in SerializeOrder.
    void Serialize() const {
        // The table decides the order of writing; the order of the cases below has no effect. A
        // new manager with state needs both an entry in SerializeOrder and a case here, since an
        // entry alone falls through to the default and writes nothing. The released flag is not
        // consulted: the objects outlive Release, so saving after it still reaches them.
        for (const Entry& entry : SerializeOrder) {
            // This test guards the dereferences below: a manager that is not built has a null
            // pointer, and its place in the table must be passed over.
            if (!entry.Built) continue;
            switch (entry.Id) {
                case GameObjectId::AdProviderPool: _adProviderPool->Serialize(); break;
                case GameObjectId::VideoAds1Manager: _videoAds1Manager->Serialize(); break;
                case GameObjectId::VideoAds2Manager: _videoAds2Manager->Serialize(); break;
                case GameObjectId::VideoAds3Manager: _videoAds3Manager->Serialize(); break;
                case GameObjectId::InterstitialAdsManager: _interstitialAdsManager->Serialize(); break;
                case GameObjectId::LocalNotificationManager: _localNotificationManager->Serialize(); break;
                case GameObjectId::GameState: _gameState->Serialize(); break;
                case GameObjectId::SaleManager: _saleManager->Serialize(); break;
                case GameObjectId::ExpansionCostManager: _expansionCostManager->Serialize(); break;
                case GameObjectId::FriendsManager: _friendsManager->Serialize(); break;
                case GameObjectId::LikeRegistrar: _likeRegistrar->Serialize(); break;
                case GameObjectId::IslandVisitingManager: _islandVisitingManager->Serialize(); break;
                case GameObjectId::IslandVisitingCurrencyManager: _islandVisitingCurrencyManager->Serialize(); break;
                case GameObjectId::CraneManager: _craneManager->Serialize(); break;
                case GameObjectId::BuildingWarehouseManager: _buildingWarehouseManager->Serialize(); break;
                case GameObjectId::BuildingsManager: _buildingsManager->Serialize(); break;
                case GameObjectId::TreasureChestManager: _treasureChestManager->Serialize(); break;
                case GameObjectId::IslandsManager: _islandsManager->Serialize(); break;
                case GameObjectId::WorldMap: _worldMap->Serialize(); break;
                case GameObjectId::CrossPromoPopupScheduler: _crossPromoPopupScheduler->Serialize(); break;
                case GameObjectId::FishingEvent: _fishingEvent->Serialize(); break;
                case GameObjectId::ArcadeManager: _arcadeManager->Serialize(); break;
                case GameObjectId::ServerGifts: _serverGifts->Serialize(); break;
                // Build gives this manager no sub-dictionary, unlike the others in this switch. It
                // still has to be asked to write, because it keeps a cache dictionary that it
                // takes for itself.
                case GameObjectId::LeaderboardsManager: _leaderboardsManager->Serialize(); break;
                case GameObjectId::QuestsManager: _questsManager->Serialize(); break;
                case GameObjectId::DailyRewardsManager: _dailyRewardsManager->Serialize(); break;
                case GameObjectId::RatingRequester: _ratingRequester->Serialize(); break;
                case GameObjectId::KeyDealsManager: _keyDealsManager->Serialize(); break;
                case GameObjectId::OneTimeOfferManager: _oneTimeOfferManager->Serialize(); break;
                case GameObjectId::CraneOfferManager: _craneOfferManager->Serialize(); break;
                case GameObjectId::FlyingStartDealManager: _flyingStartDealManager->Serialize(); break;
                case GameObjectId::NewsletterManager: _newsletterManager->Serialize(); break;
                // Reached by an id without a case. Timing, GameStats and TutorialManager are such
                // ids: they receive a sub-dictionary when built, but nothing is written for them
                // from here.
                default: break;
            }
        }
    }

    // Releases the managers that hold subscriptions or routines, in ReleaseOrder. Only the first call
    // does anything: a background restart releases its model twice.
    void Release() {
        // The usual second call comes from the destructor after an explicit Release. Without this
        // test each manager below would be released twice.
        if (_released) return;
        // Set before the loop rather than after it, so that a call that comes back here while a
        // manager is being released returns at once instead of starting the table again.
        _released = true;
        // As in Serialize, the table sets the order and the switch only maps an id to its member.
        // A manager that gains something to release needs an entry in ReleaseOrder as well as a
        // case.
        for (const Entry& entry : ReleaseOrder) {
            if (!entry.Built) continue;
            switch (entry.Id) {
                // Release ends the runner's work but does not destroy the runner. The many
                // managers built with a reference to it therefore still refer to a live object,
                // wherever in the table their own turn comes.
                case GameObjectId::GameRoutineRunner: _gameRoutineRunner->Release(); break;
                case GameObjectId::GameStats: _gameStats->Release(); break;
                case GameObjectId::QuestsManager: _questsManager->Release(); break;
                case GameObjectId::FishingEvent: _fishingEvent->Release(); break;
                case GameObjectId::ServerGifts: _serverGifts->Release(); break;
                case GameObjectId::AdProviderPool: _adProviderPool->Release(); break;
                case GameObjectId::SaleManager: _saleManager->Release(); break;
                case GameObjectId::FriendsManager: _friendsManager->Release(); break;
                case GameObjectId::InterstitialAdsManager: _interstitialAdsManager->Release(); break;
                case GameObjectId::DailyRewardsManager: _dailyRewardsManager->Release(); break;
                case GameObjectId::TreasureChestManager: _treasureChestManager->Release(); break;
                case GameObjectId::RatingRequester: _ratingRequester->Release(); break;
                case GameObjectId::KeyDealsManager: _keyDealsManager->Release(); break;
                case GameObjectId::OneTimeOfferManager: _oneTimeOfferManager->Release(); break;
                case GameObjectId::CraneOfferManager: _craneOfferManager->Release(); break;
                case GameObjectId::FlyingStartDealManager: _flyingStartDealManager->Release(); break;
                // This is the one entry that touches two objects. It needs the go-between to be
                // built whenever the tutorial manager is, because both are dereferenced here.
                case GameObjectId::TutorialManager:
                    // The go-between is destroyed after the manager: it lets go of it here.
                    _tutorialIntermediary->SetTutorialManager(nullptr);
                    // The link is cut first, so that the interstitials, the treasure chests and
                    // the flying start deal, which hold the go-between, can no longer get through
                    // it to a tutorial manager that is releasing or already released.
                    _tutorialManager->Release();
                    break;
                // Managers without a case here are simply left for their destructors.
                default: break;
            }
        }
    }
    // True from the moment Release begins, not from when it ends, since the flag is set before the
    // first manager is released. It says nothing about the objects' lifetime: they exist until the
    // game itself is destroyed.
    bool IsReleased() const { return _released; }

private:
    // Looks a manager's part up in the game root by its key. The keys must stay distinct and
    // unchanged: two managers with one key would write into the same dictionary, and a renamed key
    // would no longer find what was saved under the old one.
    StorageDictionary Storage(std::string_view key) const { return _storage.GetStorageDict(key); }

    // Carries out one step of the construction table. It expects the collaborators of that step to
    // be in place and each id to come once per game: a second run would replace the object and
    // leave the managers built on the first one with dangling references. Some cases also make a
    // small helper that has no id of its own, so later steps can depend on a case for more than
    // the manager it is named after.
    void Build(GameObjectId id) {
        switch (id) {
            // Made without a tutorial manager, which breaks a circle: the treasure chests need to
            // reach the tutorials, while the tutorial manager needs the chests' tutorial source.
            // The chests take this object instead, and the ConnectTutorialIntermediary step fills
            // in the manager later. It must be built before the interstitials, the treasure chests
            // and the flying start deal.
            case GameObjectId::TutorialIntermediary:
                _tutorialIntermediary = std::make_unique<TutorialIntermediaryType>();
                break;
            case GameObjectId::GameRoutineRunner:
                _gameRoutineRunner = std::make_unique<RoutineRunnerType>(std::string(GameRoutineRunnerName));
                break;
            // The overridden values are asked for once, at this step, and the resulting object
            // serves the whole game. The steps that take one of its sections must come later,
            // beginning with the game state. The content check has to stay in front of the
            // construction, or damaged content would already have been used when it is found.
            case GameObjectId::Properties:
                // Damaged content stops the start here, before any manager reads or writes the save.
                ContentCheck::CheckInstalledContent();
                // Overrides pulled from now on apply to the next game only.
                _properties = std::make_unique<PropertiesType>(_gameServer->OverriddenGameProperties());
                break;
            case GameObjectId::Timing: _timing = std::make_unique<TimingType>(Storage(TimingStorageKey)); break;
            // One instance is shared by the ad provider pool, the three video placements and the
            // interstitials, so a process one of them reports is visible to the others. It must be
            // built before all of these.
            case GameObjectId::CriticalProcesses: _criticalProcesses = std::make_unique<CriticalProcessesType>(); break;
            case GameObjectId::SessionManager: _sessionManager = std::make_unique<SessionManagerType>(); break;
            case GameObjectId::PopupManager: _popupManager = std::make_unique<PopupManagerType>(); break;
            // Needs the popup manager, the routine runner and the properties. The requester is
            // made in this same case because the game state takes it by reference; it is declared
            // just before the game state and therefore also outlives it.
            case GameObjectId::GameState:
                // The game state asks for the more-cash-or-gold popup through the popup manager.
                _moreCashGoldRequester = std::make_unique<MoreCashGoldRequesterType>(*_popupManager);
                _gameState = std::make_unique<GameStateType>(Storage(GameStateStorageKey),
                                                             _gameServer->WebService().Multipliers(),
                                                             *_moreCashGoldRequester, *_gameRoutineRunner,
                                                             _properties->GameStateProperties());
                break;
            case GameObjectId::GameStats:
                // The statistics are built on the game state and not the other way round, so the
                // game state can exist without them. Steps that take both, such as the quest
                // factory and the city advisor, have to follow this one.
                _gameStats = std::make_unique<GameStatsType>(Storage(GameStatsStorageKey), *_gameState);
                break;
            case GameObjectId::AdProviderPool:
                // The three video placements and the interstitials all draw on this one pool, so
                // it has to be built before them. It also needs the statistics, which places it
                // after GameStats.
                _adProviderPool = std::make_unique<AdProviderPoolType>(Storage(AdProviderPoolStorageKey),
                                                                       *_gameRoutineRunner, *_criticalProcesses,
                                                                       *_gameStats, _properties->AdSequenceProperties());
                break;
            // The rewarded videos play through the publisher's ad plugin, which the server services lend.
            case GameObjectId::VideoAds1Manager:
                // The three placements share the pool and the lent plugin but have separate
                // storage keys and separate properties, which keeps their saved state apart. This
                // one alone also takes the popup manager.
                _videoAds1Manager = std::make_unique<VideoAds1ManagerType>(
                    Storage(VideoAds1ManagerStorageKey), *_adProviderPool, *_criticalProcesses, *_popupManager,
                    *_gameRoutineRunner, _properties->VideoAds1Properties(), _gameServer->RewardedVideoPlugin());
                break;
            case GameObjectId::VideoAds2Manager:
                _videoAds2Manager = std::make_unique<VideoAds2ManagerType>(
                    Storage(VideoAds2ManagerStorageKey), *_adProviderPool, *_criticalProcesses, *_gameRoutineRunner,
                    _properties->VideoAds2Properties(), _gameServer->RewardedVideoPlugin());
                break;
            // The daily rewards and the treasure chests play their videos through this placement,
            // so it must be built before either. Both receive it as a plain pointer, so a wrong
            // order would hand them null without failing here.
            case GameObjectId::VideoAds3Manager:
                _videoAds3Manager = std::make_unique<VideoAds3ManagerType>(
                    Storage(VideoAds3ManagerStorageKey), *_adProviderPool, *_criticalProcesses, *_gameRoutineRunner,
                    _properties->VideoAds3Properties(), _gameServer->RewardedVideoPlugin());
                break;
            // The messaging source is optional and passed as a pointer: when the service is not
            // available the manager gets null and MessagingSale() is not called at all, since the
            // conditional evaluates only the chosen branch. The web service is a reference and is
            // required.
            case GameObjectId::SaleManager:
                // Sales come with the web service's pulls and, where the push-messaging service is
                // available (never in this build), with its messages.
                _saleManager = std::make_unique<SaleManagerType>(
                    Storage(SaleManagerStorageKey), _gameServer->WebService(), *_gameRoutineRunner,
                    _properties->SaleManagerProperties(),
                    FirebaseManager::IsAvailable() ? &FirebaseManager::MessagingSale() : nullptr);
                break;
            // The islands manager and the tutorial go-between are passed as the pointers they are
            // at this moment. If this step ran before IslandsManager, the interstitials would
            // receive null and would not learn of the islands manager built afterwards.
            case GameObjectId::InterstitialAdsManager:
                // Purchases (the store of the server services) pause interstitials for a while.
                _interstitialAdsManager = std::make_unique<InterstitialAdsManagerType>(
                    Storage(InterstitialAdsManagerStorageKey), *_gameState, *_popupManager, _islandsManager.get(),
                    *_adProviderPool, _tutorialIntermediary.get(), *_criticalProcesses, &_gameServer->IAPStore(),
                    _properties->InterstitialAdsProperties());
                break;
            case GameObjectId::LocalNotificationManager: {
                // Badge numbers follow the web service's "use_badge" switch.
                const auto& webService = _gameServer->WebService();
                // This must be in place before the treasure chests, the fishing event, the daily
                // rewards and the come-back notifications, whose steps all dereference it to add
                // their reminders.
                _localNotificationManager = std::make_unique<LocalNotificationManagerType>(
                    Storage(LocalNotificationManagerStorageKey), _device->Settings(), *_gameState,
                    [&webService] { return webService.UseBadge(); },
                    *_sessionManager);
                break;
            }
            case GameObjectId::ExpansionCostManager:
                // The costs are all it reads of its configuration.
                _expansionCostManager = std::make_unique<ExpansionCostManagerType>(
                    Storage(ExpansionCostManagerStorageKey), _properties->ExpansionProperties().Costs());
                break;
            case GameObjectId::FriendsManager: {
                // The friends and likes clients live with the backend server, which outlives games.
                auto& backend = _gameServer->GameSparksServer();
                // Must follow the game state and come before the like registrar and the visiting
                // currency, which both take the friends manager by reference.
                _friendsManager = std::make_unique<FriendsManagerType>(
                    Storage(FriendsManagerStorageKey), *_gameState, backend.Friends(), backend.Authenticator(),
                    _properties->FriendsManagerProperties());
                break;
            }
            case GameObjectId::LikeRegistrar:
                // The island visits use this registrar directly and the leaderboards use it
                // through an adapter, so likes given in either place meet in one object. Both of
                // those steps have to come later.
                _likeRegistrar = std::make_unique<LikeRegistrarType>(
                    Storage(LikeRegistrarStorageKey), _gameServer->GameSparksServer().Likes(), *_friendsManager);
                break;
            case GameObjectId::IslandVisitingManager: {
                // The player's islands and the read-only copies of visited ones live in the game root.
                auto& backend = _gameServer->GameSparksServer();
                // This manager gets the whole game root as its last argument besides its own
                // sub-dictionary, because the islands it works with are stored outside that
                // sub-dictionary. A change to where islands are kept in the root therefore
                // concerns it too.
                _islandVisitingManager = std::make_unique<IslandVisitingManagerType>(
                    Storage(IslandVisitingManagerStorageKey), backend.Authenticator(), backend.IslandVisiting(),
                    *_gameState, *_likeRegistrar, *_gameRoutineRunner, _storage);
                break;
            }
            case GameObjectId::CraneManager:
                // The treasure chests, the crane offers and the tutorial manager take the crane
                // manager, so it has to be built before them.
                _craneManager =
                    std::make_unique<CraneManagerType>(Storage(CraneManagerStorageKey), *_timing, *_popupManager);
                break;
            // The configuration view made here has no id of its own and is also used by the
            // treasure chests and by the server gifts. The server gifts do not take the warehouse,
            // yet their step still depends on this one, and skipping the warehouse would leave
            // them dereferencing null.
            case GameObjectId::BuildingWarehouseManager:
                // The warehouse reads the buildings' configuration through the islands' view of the
                // registry (the registry lies above the buildings), and its slot prices directly.
                _tileConfiguration = std::make_unique<TileConfigurationType>(*_properties);
                _buildingWarehouseManager = std::make_unique<BuildingWarehouseManagerType>(
                    Storage(BuildingWarehouseManagerStorageKey), *_gameState, *_tileConfiguration,
                    _properties->BuildingWarehouseProperties(), *_popupManager);
                break;
            case GameObjectId::BuildingsManager:
                _buildingsManager =
                    std::make_unique<BuildingsManagerType>(Storage(BuildingsManagerStorageKey), *_gameState, *_gameStats);
                break;
            case GameObjectId::CurrencyConversionManager:
                // Takes no sub-dictionary and has no case in Serialize or Release: it works on the
                // game state with the conversion properties, and nothing of its own is saved from
                // here.
                _currencyConversionManager = std::make_unique<CurrencyConversionManagerType>(
                    *_gameState, _properties->CurrencyConversionsProperties());
                break;
            // The collaborators travel in one structure instead of a long argument list. They are
            // plain pointers, so a member that is not built yet is passed on as null and nothing
            // fails at this point; the steps for the crane, the warehouse and the third video
            // placement must have run. C++ requires the named initializers to keep the order in
            // which Services declares its fields.
            case GameObjectId::TreasureChestManager: {
                // The wooden chest's video and the doubling play on the third placement; the game
                // scene hands the manager to the purchase flow as the consumer of chest products,
                // and its reminder goes with the others when the player leaves.
                const typename TreasureChestManagerType::Services services{
                    .gameState = _gameState.get(),
                    .craneManager = _craneManager.get(),
                    .warehouse = _buildingWarehouseManager.get(),
                    .routineRunner = _gameRoutineRunner.get(),
                    .popupManager = _popupManager.get(),
                    .gameStats = _gameStats.get(),
                    .properties = &_properties->TreasureChestManagerProperties(),
                    .allBuildings = &_properties->AllBuildingProperties(),
                    .configuration = _tileConfiguration.get(),
                    .multipliers = &_gameServer->WebService().Multipliers(),
                    .videoPlacement = _videoAds3Manager.get(),
                    .tutorialIntermediary = _tutorialIntermediary.get(),
                    .sessionManager = _sessionManager.get(),
                };
                // The structure itself is a local that ends with this case, while the objects it
                // points to are members or belong to the properties and server services, which
                // live longer than the manager.
                _treasureChestManager = std::make_unique<TreasureChestManagerType>(
                    Storage(TreasureChestManagerStorageKey), services, _firstVersion);
                // Adds the chests as a notification source. It has to come after the construction,
                // because the call needs the finished object.
                _localNotificationManager->HasNotification(*_treasureChestManager);
                // What the treasure-chest tutorial sees of it (the tutorials lie below the events).
                _treasureChestTutorialSource = std::make_unique<TreasureChestTutorialSourceType>(*_treasureChestManager);
                break;
            }
            case GameObjectId::CityAdvisor:
                // Receives the whole properties object rather than one section of it, as the tile
                // configuration does.
                _cityAdvisor = std::make_unique<CityAdvisorType>(*_gameStats, *_gameState, *_popupManager, *_properties);
                break;
            // The visiting manager is passed as a pointer taken now, so its step must come first
            // or visits would be built with null. The interstitials, the world map's adapter and
            // the tutorial manager in turn need this one.
            case GameObjectId::IslandsManager:
                // Visits answer from the cache of other players' islands.
                _islandsManager = std::make_unique<IslandsManagerType>(Storage(IslandsManagerStorageKey), *_gameStats,
                                                                       _islandVisitingManager.get());
                break;
            // The adapter is created first because the map takes it by reference, and it is
            // declared between the islands manager and the map so that destruction takes the map,
            // then the adapter, then the islands manager.
            case GameObjectId::WorldMap:
                // The world map and the airship see the islands manager through the calls they make.
                _worldMapIslands = std::make_unique<WorldMapIslandsType>(*_islandsManager);
                _worldMap = std::make_unique<WorldMapType>(
                    Storage(WorldMapStorageKey), *_timing, *_gameRoutineRunner, _gameServer->WebService().Multipliers(),
                    *_gameState, *_worldMapIslands, _properties->IslandConnectionGraphProperties());
                break;
            // Depends on the world map as well as on the popup manager and the game state, so it
            // cannot move ahead of the WorldMap step.
            case GameObjectId::CrossPromoPopupScheduler:
                // The promotion popup's schedule draws from the server services' cross promotion.
                _crossPromoPopupScheduler = std::make_unique<CrossPromoPopupSchedulerType>(
                    Storage(CrossPromoPopupSchedulerStorageKey), *_gameRoutineRunner, *_popupManager, *_worldMap,
                    *_gameState, _gameServer->CrossPromo());
                break;
            case GameObjectId::IslandVisitingCurrencyManager:
                _islandVisitingCurrencyManager = std::make_unique<IslandVisitingCurrencyManagerType>(
                    Storage(IslandVisitingCurrencyManagerStorageKey), *_gameState, *_friendsManager,
                    _properties->IslandVisitingCurrencyProperties());
                break;
            case GameObjectId::ArcadeManager:
                // The wheel of fortune draws its rewards with the web service's token switch and
                // experience factor.
                _arcadeManager = std::make_unique<ArcadeManagerType>(Storage(ArcadeManagerStorageKey),
                                                                     _gameServer->WebService(), *_gameState,
                                                                     _properties->WheelOfFortuneProperties());
                break;
            case GameObjectId::QuestFactory:
                // The fishing event and the quests manager create their quests through this one
                // factory, so it must be built before both. It holds no saved state of its own
                // here: no sub-dictionary is passed.
                _questFactory = std::make_unique<QuestFactoryType>(*_gameState, *_gameStats);
                break;
            case GameObjectId::FishingEvent:
                // The event is built, then added to the notifications, then wrapped for the
                // tutorial. The two later statements use the finished event, so the order within
                // this case is fixed, and the whole case must come before the tutorial manager,
                // which takes the wrapper.
                _fishingEvent = std::make_unique<FishingEventType>(
                    Storage(FishingEventStorageKey), _properties->FishingEventProperties(), *_questFactory, *_gameState,
                    *_popupManager, *_gameRoutineRunner, *_timing);
                // Its reminder that the event ends soon. Each notification source of the game is one
                // such line after its construction.
                _localNotificationManager->HasNotification(*_fishingEvent);
                // What the fishing tutorial sees of it (the tutorials lie below the events).
                _fishingEventTutorialSource = std::make_unique<FishingEventTutorialSourceType>(*_fishingEvent);
                break;
            // Needs the warehouse to be built already. The multipliers come from the web service
            // as they are handed out there, while the prices' base values come from the properties
            // of this game.
            case GameObjectId::KeyDealsManager:
                // The key prices follow the web service's key-deal factors; a bought building goes
                // to the warehouse.
                _keyDealsManager = std::make_unique<KeyDealsManagerType>(
                    Storage(KeyDealsManagerStorageKey), *_gameState, *_gameStats, _gameServer->WebService().Multipliers(),
                    *_buildingWarehouseManager, *_gameRoutineRunner, _properties->KeyDealsProperties(),
                    _properties->AllBuildingProperties());
                break;
            // The store view is created here although two other managers use it as well. The steps
            // of the crane offers and the flying start deal dereference it, so both must come
            // after this one, even though neither takes the one-time offers themselves. The
            // treasure chests and the warehouse have to exist too.
            case GameObjectId::OneTimeOfferManager:
                // The offers look their products up in the server services' store, through one view
                // that the crane offers and the flying start deal share.
                _offerStore = std::make_unique<OfferStoreType>(_gameServer->IAPStore());
                _oneTimeOfferManager = std::make_unique<OneTimeOfferManagerType>(
                    Storage(OneTimeOfferManagerStorageKey), *_gameState, *_gameStats, *_buildingWarehouseManager,
                    *_treasureChestManager, *_offerStore, _properties->OneTimeOfferProperties(),
                    _properties->AllBuildingProperties());
                break;
            case GameObjectId::CraneOfferManager:
                // Relies on the store view made in the OneTimeOfferManager case and on the crane
                // manager.
                _craneOfferManager = std::make_unique<CraneOfferManagerType>(
                    Storage(CraneOfferManagerStorageKey), *_craneManager, *_popupManager, *_gameRoutineRunner,
                    *_offerStore, *_gameState, _properties->CraneManagerOfferProperties());
                break;
            case GameObjectId::FlyingStartDealManager:
                // Takes the go-between and not the tutorial manager, so it may be built before the
                // tutorials exist. It also relies on the store view from the OneTimeOfferManager
                // case.
                _flyingStartDealManager = std::make_unique<FlyingStartDealManagerType>(
                    Storage(FlyingStartDealManagerStorageKey), *_tutorialIntermediary, *_gameState, *_gameRoutineRunner,
                    *_offerStore, _properties->FlyingStartDealProperties());
                break;
            // The server gifts are taken by reference, so their step has to come first.
            case GameObjectId::NewsletterManager:
                // The sign-up's reward arrives as a server gift.
                _newsletterManager = std::make_unique<NewsletterManagerType>(
                    Storage(NewsletterManagerStorageKey), _gameServer->WebService(), *_popupManager, *_serverGifts,
                    *_gameRoutineRunner, _properties->NewsletterProperties());
                break;
            // Nothing else in this class calls this object; it is kept as a member so that it
            // stays alive as long as the game. It has no sub-dictionary and no accessor.
            case GameObjectId::ComeBackNotificationsManager:
                // Registers itself with the manager.
                _comeBackNotificationsManager = std::make_unique<ComeBackNotificationsManagerType>(*_localNotificationManager);
                break;
            case GameObjectId::RatingRequester:
                _ratingRequester = std::make_unique<RatingRequesterType>(
                    Storage(RatingRequesterStorageKey), _gameServer->WebService(), *_popupManager, *_gameState);
                break;
            case GameObjectId::EngagementTracker:
                // The routine runner is its one collaborator, and it has neither a sub-dictionary
                // nor a case in Serialize.
                _engagementTracker = std::make_unique<EngagementTrackerType>(*_gameRoutineRunner);
                break;
            // Uses the tile configuration that is created in the BuildingWarehouseManager case, so
            // that step must have run. The newsletter depends on this one.
            case GameObjectId::ServerGifts:
                // The web service's gifts (and those other features hand in) reach the reward popup.
                _serverGifts = std::make_unique<ServerGiftsType>(Storage(ServerGiftsStorageKey),
                                                                 _gameServer->WebService(), *_popupManager,
                                                                 *_tileConfiguration, _properties->RewardProperties());
                break;
            // The adapter is created just before the manager that receives it as a pointer, and it
            // wraps the like registrar, which must therefore be built. Both stay members because
            // the manager goes on using the adapter after this case ends.
            case GameObjectId::LeaderboardsManager: {
                // The backend's leaderboards; it takes its cache dictionary from the game root itself.
                // Their rows record and read the likes in the like registrar's cache, through the
                // adapter (the leaderboards know only the cache's interface).
                auto& backend = _gameServer->GameSparksServer();
                _likeCounts = std::make_unique<LikeCountsType>(*_likeRegistrar);
                _leaderboardsManager = std::make_unique<LeaderboardsManagerType>(
                    *_gameStats, *_gameState, backend.Authenticator(), backend.Leaderboards(), _likeCounts.get(),
                    *_gameRoutineRunner);
                break;
            }
            case GameObjectId::QuestsManager:
                // Shares the quest factory with the fishing event, so quests of both kinds are
                // made on the same game state and statistics.
                _questsManager = std::make_unique<QuestsManagerType>(Storage(QuestsManagerStorageKey), *_gameState,
                                                                     *_gameStats, *_gameRoutineRunner, *_questFactory,
                                                                     _properties->QuestsManagerProperties());
                break;
            case GameObjectId::TutorialManager:
                // The completion is written under the same storage key that the manager is given
                // next, and before the manager is constructed, so that it starts from completed
                // tutorials. The name is qualified with its namespace because inside this class
                // the plain name means the accessor above. The call goes to that class even when
                // Types supplies another tutorial manager.
                if (engine::Settings::GetBool(TutorialsDoneSettingKey))
                    kor::TutorialManager::CompleteAll(Storage(TutorialManagerStorageKey));
                // Depends on more of the earlier steps than most: the world map, islands, crane,
                // warehouse and currency conversion must be built. The two tutorial sources are
                // passed as pointers, so if the chests or the fishing event are not built the
                // manager receives null for them.
                _tutorialManager = std::make_unique<TutorialManagerType>(
                    Storage(TutorialManagerStorageKey), *_gameState, *_gameStats, *_worldMap, *_popupManager,
                    *_islandsManager, *_craneManager, *_buildingWarehouseManager,
                    _treasureChestTutorialSource.get(), *_currencyConversionManager, _fishingEventTutorialSource.get());
                break;
            case GameObjectId::ConnectTutorialIntermediary:
                // A step of the table that builds no object. It closes the circle opened by the
                // TutorialIntermediary step and must follow the TutorialManager step; run earlier,
                // it would pass on a null pointer and the go-between would stay unconnected.
                _tutorialIntermediary->SetTutorialManager(_tutorialManager.get());
                break;
            // This manager takes the tutorial manager itself, not the go-between, so it can only
            // be built once the tutorials are. The third video placement is passed as a pointer
            // and must be built by then as well.
            case GameObjectId::DailyRewardsManager:
                // The day's reward is doubled by a video of the third placement; its reminders go
                // with the others when the player leaves.
                _dailyRewardsManager = std::make_unique<DailyRewardsManagerType>(
                    Storage(DailyRewardsManagerStorageKey), *_gameState, *_popupManager, *_tutorialManager,
                    *_gameStats, _properties->DailyRewardsProperties(), _videoAds3Manager.get());
                // Adds the rewards as a further notification source, once the object exists.
                _localNotificationManager->HasNotification(*_dailyRewardsManager);
                break;
            // An id without a case creates nothing and leaves its member null. Marking a step as
            // built in the table is therefore not enough: without a case here the accessor would
            // dereference null.
            default: break;
        }
    }

    // The root from which Storage() takes each part. It is declared before the managers, so it is
    // initialised before the first step runs and destroyed after the last manager.
    StorageDictionary _storage;
    // Used in one place, to give the local notifications the device's settings.
    Device* _device;            // not owned
    // The managers receive references to parts of it, such as the web service, the store and the
    // backend, so it has to outlive them and not just the constructor.
    GameServerT* _gameServer;   // not owned
    // Passed to the treasure chests when they are built and otherwise only read through
    // FirstVersion().
    KorGameVersion _firstVersion;
    // Goes from false to true once and is never reset, so a released game cannot be started again;
    // a new one has to be built.
    bool _released = false;

    // Destroyed in the reverse order of construction: later managers hold references to earlier ones.
    std::unique_ptr<TutorialIntermediaryType> _tutorialIntermediary;
    // The order of these members matters as much as the construction table. C++ destroys them from
    // the bottom up whatever order they were assigned in, so a new member belongs below everything
    // it refers to. The routine runner stands this high because so many of the managers below hold
    // it.
    std::unique_ptr<RoutineRunnerType> _gameRoutineRunner;
    std::unique_ptr<PropertiesType> _properties;
    std::unique_ptr<TimingType> _timing;
    std::unique_ptr<CriticalProcessesType> _criticalProcesses;
    std::unique_ptr<SessionManagerType> _sessionManager;
    std::unique_ptr<PopupManagerType> _popupManager;
    std::unique_ptr<MoreCashGoldRequesterType> _moreCashGoldRequester;
    std::unique_ptr<GameStateType> _gameState;
    std::unique_ptr<GameStatsType> _gameStats;
    std::unique_ptr<AdProviderPoolType> _adProviderPool;
    std::unique_ptr<VideoAds1ManagerType> _videoAds1Manager;
    std::unique_ptr<VideoAds2ManagerType> _videoAds2Manager;
    std::unique_ptr<VideoAds3ManagerType> _videoAds3Manager;
    std::unique_ptr<SaleManagerType> _saleManager;
    std::unique_ptr<FriendsManagerType> _friendsManager;
    std::unique_ptr<LikeRegistrarType> _likeRegistrar;
    std::unique_ptr<IslandVisitingManagerType> _islandVisitingManager;
    // Stands above the treasure chests, the fishing event, the come-back notifications and the
    // daily rewards, so the reminders' sources are destroyed before the manager they were added
    // to.
    std::unique_ptr<LocalNotificationManagerType> _localNotificationManager;
    std::unique_ptr<ExpansionCostManagerType> _expansionCostManager;
    std::unique_ptr<CraneManagerType> _craneManager;
    // Shared by the warehouse, the treasure chests and the server gifts, and therefore declared
    // above all three.
    std::unique_ptr<TileConfigurationType> _tileConfiguration;
    std::unique_ptr<BuildingWarehouseManagerType> _buildingWarehouseManager;
    std::unique_ptr<BuildingsManagerType> _buildingsManager;
    std::unique_ptr<CurrencyConversionManagerType> _currencyConversionManager;
    std::unique_ptr<TreasureChestManagerType> _treasureChestManager;
    // Wraps the chest manager declared just above and is held by the tutorial manager far below,
    // so it must stay between the two.
    std::unique_ptr<TreasureChestTutorialSourceType> _treasureChestTutorialSource;
    std::unique_ptr<CityAdvisorType> _cityAdvisor;
    std::unique_ptr<IslandsManagerType> _islandsManager;
    std::unique_ptr<WorldMapIslandsType> _worldMapIslands;
    std::unique_ptr<WorldMapType> _worldMap;
    std::unique_ptr<CrossPromoPopupSchedulerType> _crossPromoPopupScheduler;
    std::unique_ptr<IslandVisitingCurrencyManagerType> _islandVisitingCurrencyManager;
    std::unique_ptr<ArcadeManagerType> _arcadeManager;
    std::unique_ptr<QuestFactoryType> _questFactory;
    std::unique_ptr<FishingEventType> _fishingEvent;
    std::unique_ptr<FishingEventTutorialSourceType> _fishingEventTutorialSource;
    std::unique_ptr<ServerGiftsType> _serverGifts;
    // Declared well below the other ad managers because it also points to the islands manager,
    // which has to outlive it.
    std::unique_ptr<InterstitialAdsManagerType> _interstitialAdsManager;
    std::unique_ptr<KeyDealsManagerType> _keyDealsManager;
    std::unique_ptr<ComeBackNotificationsManagerType> _comeBackNotificationsManager;
    // Placed above the three offer managers that hold a reference to it.
    std::unique_ptr<OfferStoreType> _offerStore;
    std::unique_ptr<OneTimeOfferManagerType> _oneTimeOfferManager;
    std::unique_ptr<LikeCountsType> _likeCounts;
    std::unique_ptr<LeaderboardsManagerType> _leaderboardsManager;
    std::unique_ptr<QuestsManagerType> _questsManager;
    std::unique_ptr<CraneOfferManagerType> _craneOfferManager;
    std::unique_ptr<FlyingStartDealManagerType> _flyingStartDealManager;
    std::unique_ptr<NewsletterManagerType> _newsletterManager;
    std::unique_ptr<RatingRequesterType> _ratingRequester;
    std::unique_ptr<EngagementTrackerType> _engagementTracker;
    std::unique_ptr<TutorialManagerType> _tutorialManager;
    // Last in the list and so the first to be destroyed: it refers to the tutorial manager, which
    // itself depends on many of the members above.
    std::unique_ptr<DailyRewardsManagerType> _dailyRewardsManager;
};

}  // namespace kor
