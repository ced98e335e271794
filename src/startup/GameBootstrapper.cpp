#include "startup/GameBootstrapper.h"

#include "online/visiting/IslandVisitingCurrencySpawner.h"
#include "online/visiting/IslandVisitingManager.h"

#include "engine/platform/Settings.h"
#include "foundation/utilities/EnumExtensions.h"

#include "startup/FishingLocationIslands.h"
#include "buildings/popup/BuildingPopup.h"
#include "buildings/warehouse/BuildingWarehousePopup.h"
#include "buildings/warehouse/HUDWarehouseButton.h"
#include "quests/tutorial/views/BigWarehouseTutorialView.h"
#include "quests/tutorial/views/CurrencyConversionTutorialView.h"
#include "quests/tutorial/views/FishingEventTutorialView.h"
#include "quests/tutorial/views/WarehouseTutorialView.h"
#include "quests/tutorial/views/ExpansionTutorialView.h"
#include "quests/tutorial/views/WorldMapStartTutorialView.h"
#include "quests/tutorial/views/WorldMapUnlockIslandTutorialView.h"
#include "quests/tutorial/views/WorldMapWrapUpTutorialView.h"

#include "startup/WalkerBalloonIslands.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Preferences.h"
#include "model/GameSceneRequest.h"
#include "foundation/loading/Loader.h"
#include "foundation/storage/StorageController.h"
#include "economy/properties/IslandExtensions.h"
#include "model/WelcomeSceneRequest.h"
#include "publisher/MyGameSever.h"
#include "publisher/SDKManager.h"
#include "publisher/payment/ThirdManager.h"
#include "purchases/QuenStoreProduct.h"
#include "store/PurchaseHandler.h"
#include "store/shop/CurrencyPackSpriteAssetCollection.h"
#include "store/analytics/RatingRequesterView.h"
#include "buildings/BuildingTemplates.h"
#include "islands/tiles/BuildingsAssetCollection.h"
#include "islands/agents/TrafficTemplates.h"
#include "buildings/BuildingTemplates.h"
#include "buildings/cranes/CraneManager.h"
#include "buildings/icons/GridTileIconAssetCollection.h"
#include "islands/weather/IslandWeather.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandLayoutReader.h"
#include "islands/setup/IslandsAssetCollection.h"
#include "startup/CurrencyAnnouncements.h"
#include "online/auth/GameSparksSocialSignInState.h"
#include "online/auth/GSLoginPopup.h"
#include "online/social/BWPMenuPopup.h"
#include "online/promo/BWPOtherGamesContentView.h"
#include "online/web/BWPNewsLetterContentView.h"
#include "online/auth/GSRegisterPopup.h"
#include "online/auth/SocialLoginButton.h"
#include "online/cloud/CloudStorageConflictPopup.h"
#include "online/cloud/GameSceneCloudSaveResolver.h"
#include "online/devicelink/LinkConfirmPopup.h"
#include "online/devicelink/LinkDevicePopup.h"
#include "online/devicelink/LinkDevicePopupRequest.h"
#include "online/devicelink/LinkUseCodePopup.h"
#include "islands/worldmap/AirshipView.h"
#include "presentation/audio/EconomySounds.h"
#include "buildings/confirm/BuildConfirmPopup.h"
#include "islands/roads/RoadSelectionPopup.h"
#include "quests/views/QuestPopup.h"
#include "quests/views/QuestSpriteAssetCollection.h"
#include "presentation/ShopFrameStyleAssetCollection.h"

namespace kor {

void GameBootstrapper::Start() {
    auto* request = dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest());
    // Only a model that runs a game can start the game scene.
    const bool runsGame = request != nullptr && request->Model() != nullptr && request->Model()->Game() != nullptr;
    kor::Model* taken = TakeModelFrom(runsGame ? request : nullptr);
    if (taken == nullptr) return;
    kor::Model& model = *taken;
    Game& game = *model.Game();

    // The order is fixed: views find the managers and one another initialised before them. Every
    // manager is the game's: a reloaded scene (a language change) works on the same ones.
    if (AudioManager* audio = GetAudioManager()) audio->Initialize(model.Device().Settings());
    // The spend and speed-up sounds follow the game state for as long as the scene lives.
    GetGameObject().AddComponent<EconomySounds>().Initialize(game.GameState().CurrenciesSpentEvent,
                                                             game.GameState().ProcessSpedUpEvent);
    if (TimingView* timingView = _timingView.Get()) timingView->Initialize(game.Timing());
    // The promotion popup waits a minute from here, the game scene's start.
    game.CrossPromoPopupScheduler().OnSceneLoaded();
    // The islands view, with the build mode's part of the islands' services, then the world map view.
    // A game starts on the world map, from which the player opens an island; without the world map
    // in the scene to choose one, the first island opens.
    if (IslandsManagerView* islands = _islandView.Get()) {
        kor::IslandsManager& manager = game.IslandsManager();
        // Opened through the manager, so that an airship hovering over the first island lands.
        if (_worldMapView.Get() == nullptr && !IslandExtensions::IsValid(manager.CurrentIsland()))
            manager.OpenIsland(IslandId::Island01);
        _tileConfiguration = std::make_unique<PropertiesTileConfiguration>(game.Properties());
        _sprites = std::make_unique<SpriteLibrary>();
        if (!BuildingsAssetCollection::IsAvailable()) {
            std::vector<std::optional<GridTileTemplate>> templates =
                BuildingsAssetCollection::PlainTileTemplates(*_tileConfiguration, *_sprites);
            // The city's building kinds, with the icons over them.
            for (std::optional<GridTileTemplate>& building :
                 BuildingTemplates::Of(*_tileConfiguration, *_sprites, _overlayManager.Get()))
                templates.push_back(std::move(building));
            engine::GameObject::Create("BuildingsAssetCollection", islands->GetTransform())
                .AddComponent<BuildingsAssetCollection>(std::move(templates));
            engine::GameObject::Create("GridTileIconAssetCollection", islands->GetTransform())
                .AddComponent<GridTileIconAssetCollection>(GridTileIconAssetCollection::DefaultTemplates(_sprites.get()));
            QuestSpriteAssetCollection::AddTo(engine::GameObject::Create("QuestSpriteAssetCollection", islands->GetTransform()),
                                              *_sprites);
            ShopFrameStyleAssetCollection::AddTo(
                engine::GameObject::Create("ShopFrameStyleAssetCollection", islands->GetTransform()), *_sprites);
            CurrencyPackSpriteAssetCollection::AddTo(
                engine::GameObject::Create("CurrencyPackSpriteAssetCollection", islands->GetTransform()), *_sprites);
        }
        // Every island's templates over its layout file, which the islands view builds islands from.
        if (!IslandsAssetCollection::IsAvailable())
            engine::GameObject::Create("IslandsAssetCollection", islands->GetTransform())
                .AddComponent<IslandsAssetCollection>(IslandsAssetCollection::Of(&IslandLayoutReader::Load));
        AddTrafficTemplates(islands->GetTransform(), *_sprites);
        CraneManager::SetCraneSprite(_sprites->Get("ui/Crane"));
        IslandBootstrapper::Services services;
        services.tiles = GridTileContext{.configuration = _tileConfiguration.get(),
                                         .gameStats = &game.GameStats(),
                                         .gameState = &game.GameState(),
                                         .popupManager = &game.PopupManager(),
                                         .multipliers = &model.GameServer().WebService().Multipliers(),
                                         .timing = &game.Timing(),
                                         .routineRunner = &game.GameRoutineRunner(),
                                         .craneManager = &game.CraneManager()};
        services.tiles.saveUpload = [] { MyGameSever::Instance().ShangChuanCunDang(); };
        // A warehouse slot bought is saved as a purchase of the island's is.
        game.BuildingWarehouseManager().SetRequestSave(services.tiles.saveUpload);
        services.tiles.overlayManager = _overlayManager.Get();
        // A visited island's buildings keep their kinds and views, and some carry the visiting
        // currency's balloons.
        _readOnlyBehaviour = std::make_unique<ReadOnlyBuildingBehaviour>();
        services.tiles.readOnlyBehaviour = _readOnlyBehaviour.get();
        services.readOnlyIslandBuilt = [currency = &game.IslandVisitingCurrencyManager()](
                                           IsometricGrid& grid, IslandId island, const std::string& userId,
                                           engine::GameObject& root) {
            root.AddComponent<IslandVisitingCurrencySpawner>().Initialize(*currency, &grid, island, userId);
        };
        services.expansionCostManager = &game.ExpansionCostManager();
        services.sprites = _sprites.get();
        services.overlayManager = _overlayManager.Get();
        services.scenery = game.Properties().AllScenery();
        services.weatherKinds = IslandWeather::DefaultKinds();
        services.webService = &model.GameServer().WebService();
        // Each island's profit and exchange reminders, for as long as it is loaded.
        services.notificationSources = &game.LocalNotificationManager();
        // The build mode: its views over the game's buildings manager and warehouse, and every
        // island's builder.
        if (BuildModeServices* buildMode = _buildMode.Get()) {
            buildMode->Initialize({.gameState = &game.GameState(),
                                   .gameStats = &game.GameStats(),
                                   .configuration = _tileConfiguration.get(),
                                   .buildingsManager = &game.BuildingsManager(),
                                   .warehouse = &game.BuildingWarehouseManager(),
                                   .popupManager = &game.PopupManager(),
                                   .multipliers = &model.GameServer().WebService().Multipliers(),
                                   .islandsManager = &manager,
                                   .islandsView = islands,
                                   .sprites = _sprites.get(),
                                   // The world map shows while no island is open.
                                   .worldMapVisible = [islands] { return islands->CurrentIsland() == nullptr; },
                                   .cranes = &game.CraneManager(),
                                   .conversions = &game.CurrencyConversionManager(),
                                   .freeKeysVideo = &game.VideoAds1Manager(),
                                   .conversionVideo = &game.VideoAds2Manager(),
                                   .store = &model.GameServer().IAPStore(),
                                   .saleManager = &game.SaleManager(),
                                   .chests = &game.TreasureChestManager(),
                                   .featureFlags = &game.Properties().FeatureFlagProperties(),
                                   .landmarks = game.Properties().AllLandmarkBuildings(),
                                   .languageCode = [] { return MyGameSever::Instance().Lang; },
                                   .timing = &game.Timing()});
            buildMode->ConfigureIsland(services);
        }
        // Every normal island's road agents carry balloons once the new game's tutorial is over.
        GetGameObject().AddComponent<WalkerBalloonIslands>().Initialize(
            {.gameState = &game.GameState(),
             .popupManager = &game.PopupManager(),
             .routineRunner = &game.GameRoutineRunner(),
             .multipliers = &model.GameServer().WebService().Multipliers(),
             .timing = &game.Timing(),
             .overlayManager = _overlayManager.Get(),
             .initialTutorial = &game.TutorialManager(),
             .allBalloonProperties = game.Properties().AllWalkerBalloonProperties(),
             .cityAdvisor = &game.CityAdvisor()});
        // Every normal island's fishing spots, following the game's fishing event.
        GetGameObject().AddComponent<FishingLocationIslands>().Initialize(
            game.FishingEvent(), game.PopupManager(), _overlayManager.Get(), _sprites->Get("tiles/fishingSpot"));
        services.airshipPlatforms = game.Properties().AllAirshipPlatforms();
        services.islandsManager = &manager;
        services.worldMap = &game.WorldMap();
        islands->Initialize(manager, &_cinematicCover, StorageController::GameRoot(), std::move(services));
        InitializeWorldMap(game, *islands);
    }
    InitializeHud(model, game);
    InitializeSocialMenu(model, game);
    InitializeSocialMenuTabs(model, game);
    if (PopupManagerView* popups = _popupManagerView.Get()) popups->Initialize(game.PopupManager(), &model);
    // The scene loader switches off the scene's own event system during a switch; the world map
    // brings no input of its own to add yet. There is no rating requester yet (store).
    if (SessionRestarter* restarter = GetSessionRestarter()) restarter->Initialize(model, GetSceneLoader());
    // The purchase flow, which the popups that sell products are given: purchases paid while no
    // game scene ran wait in the store and are offered now; orders paid but not claimed yet (the
    // game closed or killed during a payment) are claimed now.
    _purchaseHandler = &GetGameObject().AddComponent<PurchaseHandler>();
    _purchaseHandler->Initialize(model.GameServer().IAPStore(), game.PopupManager(), game.CriticalProcesses(),
                                 game.GameStats(), game.CraneManager(), game.Timing(), &game.GameState(),
                                 &game.TreasureChestManager(), &game.BuildingWarehouseManager(),
                                 &game.CraneOfferManager(), &game.FlyingStartDealManager());
    if (BuildModeServices* buildMode = _buildMode.Get()) buildMode->SetPurchaseHandler(*_purchaseHandler);
    ThirdManager::Instance().Chaxun();
    MyGameSever::Instance().ShangChuanCunDang();
    // There are no link-confirmation popups yet (online services); the popup view's popups that
    // exist are given their part of the game here.
    // The running sale decides which gold and cash packs it sells.
    if (MoreCashGoldPopup* moreCashGold = _moreCashGoldPopup.Get()) {
        moreCashGold->Initialize(*_purchaseHandler);
        moreCashGold->Initialize(game.GameState(), &model.GameServer().IAPStore(), &game.SaleManager());
    }
    if (BuyExpansionPopup* buy = _buyExpansionPopup.Get()) buy->Initialize(game.GameState(), game.GameStats());
    if (SpeedupPopup* speedup = _speedupPopup.Get()) speedup->Initialize(game.Timing(), game.GameState());
    if (ReceiveRewardPopup* reward = _receiveRewardPopup.Get())
        reward->Initialize(game.GameState(), game.GameStats(), game.BuildingWarehouseManager(), game.CraneManager());
    if (LevelUpPopup* levelUp = _levelUpPopup.Get())
        levelUp->Initialize(game.GameState(), game.Properties().AllBuildingProperties(), &_channelRoleData,
                             &game.OneTimeOfferManager());
    if (QuestPopup* quests = _questPopup.Get()) quests->SetQuestsManager(&game.QuestsManager());
    if (WheelOfFortunePopup* wheel = _wheelOfFortunePopup.Get())
        wheel->Initialize(game.GameState(), game.ArcadeManager().WheelOfFortune());
    if (DailyRewardsCollectPopup* daily = _dailyRewardsCollectPopup.Get())
        daily->Initialize(game.DailyRewardsManager(), game.Timing());
    if (TreasureChestPopup* chest = _treasureChestPopup.Get()) {
        chest->Initialize(TreasureChestPopup::Services{.Manager = &game.TreasureChestManager(),
                                                       .State = &game.GameState(),
                                                       .Stats = &game.GameStats(),
                                                       .Warehouse = &game.BuildingWarehouseManager(),
                                                       .Video = &game.VideoAds3Manager(),
                                                       .Clocks = &game.Timing()});
    }
    if (SpecialQuestPopup* special = _specialQuestPopup.Get()) special->SetGameState(&game.GameState());
    if (FishingMinigamePopup* fishing = _fishingMinigamePopup.Get()) {
        fishing->SetFishingEvent(&game.FishingEvent());
        fishing->SetOverlayManager(_overlayManager.Get());
        fishing->SetSprites(_sprites.get());
    }
    if (SettingsPopup* settings = _settingsPopup.Get()) {
        SettingsPopup::Actions actions;
        actions.ReloadGameScene = [this] {
            if (kor::Model* current = Model()) GetSceneLoader().LoadScene(std::make_unique<GameSceneRequest>(*current));
        };
        actions.LogOut = Callback<void()>::Bind(this, &GameBootstrapper::LogOut);
        actions.UserName = [] { return SDKManager::Instance().UserName; };
        actions.CopyToClipboard = [](const std::string& text) { engine::PlatformServices::SetClipboard(text); };
        InitializeSettingsOnline(model, game, *settings, actions);
        settings->Initialize(model.Device().Settings(), model.Device().User(), std::move(actions));
    }
    if (GameQuitter* quitter = _gameQuitter.Get()) {
        if (PopupManagerView* popups = _popupManagerView.Get()) quitter->Initialize(*popups);
    }
    InitializeLeaderboards(model, game);
    InitializeTutorials(game);
    OpenDevelopmentChest(game);
    // The rating request waits in the scene for a moment without popups or the world map.
    GetGameObject().AddComponent<RatingRequesterView>().Initialize(game.RatingRequester(), game.PopupManager(),
                                                                    _worldMapView.Get());
    if (ServerSyncer* syncer = _serverSyncer.Get()) syncer->Initialize(model.GameServer(), game);
    if (AutoSaver* autoSaver = GetAutoSaver()) autoSaver->Initialize();
    InitializeCloudSave(model, game);
    engine::Log::Info("Game scene initialised");
}

void GameBootstrapper::OpenDevelopmentChest(Game& game) {
    // Development: a chest of the kind the setting names is opened as the game scene starts (the
    // wooden one as its free opening does, a paid one bought with its keys), for play scripts of the
    // chest popup; a shipped game leaves the setting empty.
    const std::string kind = engine::Settings::GetString(DevelopmentChestSettingKey);
    if (kind.empty()) return;
    TreasureChestType type = TreasureChestType::Wooden;
    if (!EnumExtensions::TryParseEnum(kind, type)) {
        engine::Log::Warning("Debug.OpenTreasureChest: no chest kind '" + kind + "'");
        return;
    }
    TreasureChestManager& chests = game.TreasureChestManager();
    if (type == TreasureChestType::Wooden) {
        chests.OpenWoodenChest();
    } else if (const TreasureChest* chest = chests.GetChest(type)) {
        chests.BuyChestWithKeys(*chest);
    }
}

void GameBootstrapper::InitializeHud(kor::Model& model, Game& game) {
    // The currency animator, and what flies to it from the warehouse and the cranes.
    if (CurrencyAnimator* animator = _currencyAnimator.Get()) {
        animator->Initialize(game.GameState().BalanceChangedEvent, game.Timing());
        animator->SetIslandToScreen(
            [islands = _islandView](engine::Vector3 world) -> std::optional<engine::Vector2> {
                IslandsManagerView* view = islands.Get();
                IslandBootstrapper* island = view != nullptr ? view->CurrentIsland() : nullptr;
                IslandCameraOperator* camera = island != nullptr ? island->CameraOperator() : nullptr;
                engine::Camera* lens = camera != nullptr ? camera->CameraToOperate() : nullptr;
                if (lens == nullptr) return std::nullopt;
                const engine::Vector3 screen = lens->WorldToScreenPoint(world);
                return engine::Vector2{screen.x, screen.y};
            });
    }
    GetGameObject().AddComponent<CurrencyAnnouncements>().Initialize(
        game.BuildingWarehouseManager(), game.CraneManager(),
        [sprites = _sprites.get()](const std::string& baseKey) -> const engine::Sprite* {
            return sprites != nullptr ? sprites->Get("buildings/" + baseKey) : nullptr;
        });
    if (HUDController* controller = _hudController.Get()) controller->Initialize(game.IslandsManager());
    // The world map's state counts as shown from the start of a game until its view hides it over a
    // loaded island; without that view in the scene the heads-up display does not follow it.
    WorldMap* worldMap = _worldMapView.Get() != nullptr ? &game.WorldMap() : nullptr;
    if (HUDView* hud = _hudView.Get())
        hud->Initialize(game.GameState(), game.PopupManager(), worldMap, &game.ArcadeManager(), &game.QuestsManager(),
                        &game.FriendsManager());
    if (CraneCurrencyBarHUD* bar = _craneBar.Get()) bar->Initialize(game.CraneManager());
    if (FishingEventButton* fishing = _fishingEventButton.Get()) fishing->Initialize(game.FishingEvent());
    if (HUDSaleButtons* sales = _saleButtons.Get()) sales->Initialize(game.SaleManager(), game.PopupManager());
    // The key deals and the crane offers: their popups and heads-up elements.
    if (KeyDealsPopup* keyDeals = _keyDealsPopup.Get()) keyDeals->Initialize(game.KeyDealsManager(), game.GameState());
    if (HUDKeyDealsButton* button = _keyDealsButton.Get()) button->Initialize(game.PopupManager());
    // The purchase flow is made after the display: it is looked up when the player buys.
    if (CraneOfferPopup* crane = _craneOfferPopup.Get()) {
        crane->Initialize(game.CraneOfferManager(), [this](const QuenStoreProduct& product) {
            if (PurchaseHandler* handler = _purchaseHandler) handler->InitiatePurchase(product, {}, {});
        });
    }
    if (OneTimeOfferPopup* offer = _oneTimeOfferPopup.Get()) {
        offer->Initialize(
            game.GameState(),
            [this](const QuenStoreProduct& product, std::function<void()> collected, std::function<void()> failed) {
                PurchaseHandler* handler = _purchaseHandler;
                if (handler == nullptr) {
                    if (failed) failed();
                    return;
                }
                handler->InitiatePurchase(
                    product, [collected] { if (collected) collected(); }, [failed] { if (failed) failed(); });
            },
            [] { return MyGameSever::Instance().Lang; });
    }
    if (FlyingStartDealPopup* deal = _flyingStartDealPopup.Get()) {
        deal->Initialize(game.FlyingStartDealManager(),
                         [this](const QuenStoreProduct& product, std::function<void()> collected) {
                             if (PurchaseHandler* handler = _purchaseHandler)
                                 handler->InitiatePurchase(product, [collected] { if (collected) collected(); }, {});
                         });
    }
    if (HUDFlyingStartDealButton* button = _flyingStartDealButton.Get())
        button->Initialize(game.FlyingStartDealManager(), game.PopupManager());
    if (HUDCraneOffer* countdown = _craneOfferCountdown.Get())
        countdown->Initialize(game.CraneOfferManager(), game.PopupManager());
    if (HUDMapButton* mapButton = _mapButton.Get()) {
        mapButton->SetIslandsView(_islandView.Get());
        mapButton->Initialize(game.GameStats(), game.WorldMap(), game.IslandsManager());
    }
    // The visited player's data comes from the cache of visited players.
    if (VisitingHUDView* visiting = _visitingHudView.Get()) {
        IslandVisitingManager* cache = &game.IslandVisitingManager();
        visiting->Initialize(
            game.PopupManager(), game.IslandsManager(),
            [cache](const std::string& userId) { return cache->GetIslandsVisitingData(userId); }, worldMap,
            &game.LikeRegistrar());
        visiting->SetSocialSignIn(std::make_unique<GameSparksSocialSignInState>(model.GameServer().GameSparksServer(),
                                                                                model.Device().Settings()));
    }
}

void GameBootstrapper::InitializeWorldMap(Game& game, IslandsManagerView& islands) {
    WorldMapView* map = _worldMapView.Get();
    if (map == nullptr) return;
    map->Build(_sprites.get());
    map->Initialize(&game.GameStats(), game.Timing(), &game.PopupManager(), islands, game.WorldMap(),
                    game.Properties().AllIslandProperties());
    // The island's map button is for the island only.
    const auto follow = [button = _mapButton](bool visible) {
        if (HUDMapButton* mapButton = button.Get()) mapButton->GetGameObject().SetActive(!visible);
    };
    map->VisibilityChangedEvent += follow;
    follow(map->IsVisible());
    // A tap on the flying airship offers to land it at once for gold.
    _airshipSpeedupOffer = std::make_unique<AirshipSpeedupOffer>(game.WorldMap().Airship(), game.PopupManager());
    if (AirshipView* airship = map->Airship()) {
        airship->SetSpeedupRequest(
            [offer = _airshipSpeedupOffer.get()](UpspeedableProcess& process) { offer->Request(process); });
    }
}

void GameBootstrapper::InitializeTutorials(Game& game) {
    TutorialManagerView* tutorials = _tutorials.Get();
    if (tutorials == nullptr) return;
    // The quit button makes way for the popups that need the whole screen.
    tutorials->SetQuitButtonBlockedByPopup([popups = _popupManagerView] {
        const PopupManagerView* view = popups.Get();
        return view != nullptr && (view->IsShowingPopupOfType<BuildConfirmPopup>() ||
                                   view->IsShowingPopupOfType<RoadSelectionPopup>() ||
                                   view->IsShowingPopupOfType<LevelUpPopup>());
    });
    RegisterTutorialViews(*tutorials);
    tutorials->Initialize(game.TutorialManager(), &game.PopupManager(), _popupManagerView.Get(), _worldMapView.Get(),
                          _islandView.Get());
}

void GameBootstrapper::RegisterTutorialViews(TutorialManagerView& tutorials) {
    const auto rectOf = [](const engine::Component* part) -> engine::RectTransform* {
        return part != nullptr ? part->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    };
    engine::GameObject& views = tutorials.GetGameObject();
    tutorials.SetView(TutorialType::WorldMapStart, &views.AddComponent<WorldMapStartTutorialView>());
    auto& unlock = views.AddComponent<WorldMapUnlockIslandTutorialView>();
    unlock.SetMapButton(rectOf(_mapButton.Get()));
    tutorials.SetView(TutorialType::WorldMapUnlockIsland, &unlock);
    tutorials.SetView(TutorialType::WorldMapWrapUp, &views.AddComponent<WorldMapWrapUpTutorialView>());
    auto& expansion = views.AddComponent<ExpansionTutorialView>();
    expansion.SetBuyExpansionPopup(_buyExpansionPopup.Get());
    tutorials.SetView(TutorialType::Expansion, &expansion);
    auto& warehouse = views.AddComponent<BigWarehouseTutorialView>();
    const PopupManagerView* popups = _popupManagerView.Get();
    const engine::GameObject* warehouseButton = engine::GameObject::Find("WarehouseButton");
    warehouse.SetParts(warehouseButton != nullptr ? warehouseButton->GetComponent<engine::RectTransform>() : nullptr,
                       popups != nullptr ? popups->GetPopup<BuildingPopup>() : nullptr,
                       popups != nullptr ? popups->GetPopup<BuildingWarehousePopup>() : nullptr);
    tutorials.SetView(TutorialType::BigWarehouse, &warehouse);
    // The feature tutorials: the warehouse button, a commercial building, the fishing spots.
    auto& newBuilding = views.AddComponent<WarehouseTutorialView>();
    // The heads-up display's own button (another "WarehouseButton" stands in the building popup).
    newBuilding.SetWarehouseButton(engine::Object::FindObjectOfType<HUDWarehouseButton>(true));
    tutorials.SetView(TutorialType::Warehouse, &newBuilding);
    tutorials.SetView(TutorialType::CurrencyConversion, &views.AddComponent<CurrencyConversionTutorialView>());
    tutorials.SetView(TutorialType::FishingEvent, &views.AddComponent<FishingEventTutorialView>());
}

void GameBootstrapper::InitializeSettingsOnline(kor::Model& model, Game& game, SettingsPopup& settings,
                                                SettingsPopup::Actions& actions) {
    GameSparksServer& server = model.GameServer().GameSparksServer();
    kor::PopupManager* popups = &game.PopupManager();
    // The maker's other games: the social menu on that tab, when the menu has one (else no button).
    // The device linking signs in first: only with the backend's sign-in is there something to link.
    PopupManagerView* views = _popupManagerView.Get();
    const BWPMenuPopup* menu = views != nullptr ? views->GetPopup<BWPMenuPopup>() : nullptr;
    if (menu != nullptr && menu->ContentView(BWPMenuTab::OtherGames) != nullptr)
        actions.OtherGames = [popups] {
            popups->RequestPopup(std::make_shared<BWPMenuPopupRequest>(BWPMenuTab::OtherGames));
        };
    if (server.AuthenticationController() != nullptr)
        actions.LinkDevice = [popups] { popups->RequestPopup(std::make_shared<LinkDevicePopupRequest>()); };
    InitializeOnlinePopups(model);
    settings.SetSocialSignIn(std::make_unique<GameSparksSocialSignInState>(server, model.Device().Settings()));
    if (auto* button = settings.GetGameObject().GetComponentInChildren<SocialLoginButton>(true)) {
        button->Initialize(*popups, model.Device().Settings(), server);
        if (engine::Transform* icon = button->GetTransform().Find("Icon"); icon != nullptr && _sprites) {
            const engine::Sprite* bust = _sprites->Get("ui/SocialLoginIcon");
            icon->GetGameObject().GetComponent<engine::Image>()->SetSprite(bust);
            icon->GetGameObject().SetActive(bust != nullptr);
        }
    }
}

void GameBootstrapper::InitializeCloudSave(kor::Model& model, Game& game) {
    GameSparksServer& server = model.GameServer().GameSparksServer();
    if (PopupManagerView* popups = _popupManagerView.Get()) {
        if (auto* conflict = popups->GetPopup<CloudStorageConflictPopup>()) {
            conflict->SetLocalGame({[&server] { return server.Authenticator().CurrentAuthentication().DisplayName(); },
                                    [&game] { return static_cast<int>(game.GameState().Level()); }});
        }
    }
    // Last of the views: it may ask the player at once.
    GameSceneCloudSaveResolver::Parts parts;
    parts.Popups = &game.PopupManager();
    parts.Pointer = _tutorials.Get() != nullptr ? _tutorials.Get()->Pointer() : nullptr;
    parts.ReloadWithNewGame = [this] {
        if (kor::Model* current = Model()) GetSceneLoader().LoadScene(std::make_unique<GameSceneRequest>(*current, true));
    };
    GetGameObject().AddComponent<GameSceneCloudSaveResolver>().Initialize(server.CloudStorage(), std::move(parts));
}

void GameBootstrapper::InitializeSocialMenu(kor::Model& model, Game& game) {
    PopupManagerView* popups = _popupManagerView.Get();
    BWPMenuPopup* menu = popups != nullptr ? popups->GetPopup<BWPMenuPopup>() : nullptr;
    if (menu == nullptr) return;
    BWPMenuPopup::Services services;
    services.popupManager = &game.PopupManager();
    services.webService = &model.GameServer().WebService();
    services.serverGifts = &game.ServerGifts();
    services.gameSparksServer = &model.GameServer().GameSparksServer();
    services.settings = &model.Device().Settings();
    services.friendsManager = &game.FriendsManager();
    services.islandsManager = &game.IslandsManager();
    _friendIslandVisitor = std::make_unique<IslandVisitor>(game.IslandsManager());
    services.islandVisitor = _friendIslandVisitor.get();
    menu->SetServices(services);
}

void GameBootstrapper::InitializeSocialMenuTabs(kor::Model& model, Game& game) {
    PopupManagerView* popups = _popupManagerView.Get();
    BWPMenuPopup* menu = popups != nullptr ? popups->GetPopup<BWPMenuPopup>() : nullptr;
    if (menu == nullptr) return;
    if (auto* newsletter = dynamic_cast<BWPNewsLetterContentView*>(menu->ContentView(BWPMenuTab::NewsLetter)))
        newsletter->SetManager(&game.NewsletterManager());
    if (auto* otherGames = dynamic_cast<BWPOtherGamesContentView*>(menu->ContentView(BWPMenuTab::OtherGames)))
        otherGames->SetCrossPromo(&model.GameServer().CrossPromo());
}

void GameBootstrapper::InitializeOnlinePopups(kor::Model& model) {
    PopupManagerView* popups = _popupManagerView.Get();
    if (popups == nullptr) return;
    GameSparksServer& server = model.GameServer().GameSparksServer();
    Settings& settings = model.Device().Settings();
    if (auto* login = popups->GetPopup<GSLoginPopup>()) login->SetServer(&server);
    if (auto* registration = popups->GetPopup<GSRegisterPopup>()) registration->SetServer(&server);
    if (auto* entry = popups->GetPopup<LinkDevicePopup>()) entry->SetServer(&server, &settings);
    if (auto* useCode = popups->GetPopup<LinkUseCodePopup>()) useCode->SetServer(&server, &settings);
    if (auto* confirm = popups->GetPopup<LinkConfirmPopup>()) {
        confirm->SetServer(&server);
        // The forced pull has the scene's cloud-save resolver load the linked game and reload the
        // scene with it; a reload asked for while that game is still coming would drop it.
        confirm->SetReloadGameScene([this] {
            const auto* resolver = GetGameObject().GetComponent<GameSceneCloudSaveResolver>();
            if (resolver != nullptr && resolver->IsLoadingCloudGame()) return;
            if (kor::Model* current = Model()) GetSceneLoader().LoadScene(std::make_unique<GameSceneRequest>(*current));
        });
    }
}

void GameBootstrapper::InitializeLeaderboards(kor::Model& model, Game& game) {
    LeaderboardsPopup* popup = _leaderboardsPopup.Get();
    if (popup == nullptr) return;
    GameSparksServer& server = model.GameServer().GameSparksServer();
    _leaderboardIslandVisitor = std::make_unique<IslandVisitor>(game.IslandsManager());
    popup->SetServices(LeaderboardsPopup::Services{.DeviceSettings = &model.Device().Settings(),
                                                   .Server = &server,
                                                   .Manager = &game.LeaderboardsManager(),
                                                   .State = &game.GameState(),
                                                   .Stats = &game.GameStats(),
                                                   .Likes = &game.LikeCounts(),
                                                   .Visitor = _leaderboardIslandVisitor.get()});
    if (auto* button = popup->GetGameObject().GetComponentInChildren<SocialLoginButton>(true))
        button->Initialize(game.PopupManager(), model.Device().Settings(), server);
}

void GameBootstrapper::LogOut() {
    kor::Model* model = Model();
    if (model == nullptr || model->IsReleased()) return;
    // First the game as it stands goes to the server: after the release nothing of it is left to save.
    MyGameSever::Instance().SaveAndUploadNow();
    SDKManager::Instance().Logout();
    // A claim walk or a purchase of the account that leaves hears nothing more.
    ThirdManager::Instance().Reset();
    engine::Preferences::DeleteAll();
    engine::Preferences::Save();
    model->Release();
    GetSceneLoader().LoadScene(std::make_unique<WelcomeSceneRequest>(model->HttpClient(), model->GameServer().PaymentOrders(),
                                                                   model->GameServer().RewardedVideoPlugin()));
    SDKManager::Instance().IsLogin = false;
}

void GameBootstrapper::OnApplicationPause(bool paused) {
    kor::Model* model = Model();
    if (model == nullptr) return;
    Game* game = model->Game();
    if (game != nullptr) game->SessionManager().ApplicationPause(paused);
    if (game != nullptr) game->EngagementTracker().ApplicationPause(paused);
    if (AutoSaver* autoSaver = GetAutoSaver()) autoSaver->ApplicationPause(paused);
    if (paused) engine::Preferences::Save();
    // Back in the game: a save the server has not taken yet goes up now.
    if (!paused) MyGameSever::Instance().OnReturnToGame();
    if (SessionRestarter* restarter = GetSessionRestarter()) {
        if (restarter->ApplicationPause(paused)) model->Release();
    }
}

void GameBootstrapper::OnApplicationQuit() {
    kor::Model* model = Model();
    if (model == nullptr) return;
    if (Game* game = model->Game()) {
        game->SessionManager().ApplicationQuit();
        game->EngagementTracker().ApplicationQuit();
    }
    SaveAndReleaseModel();
}

}  // namespace kor
