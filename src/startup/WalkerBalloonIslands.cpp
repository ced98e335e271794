/*
 * Hooks into the static island-loaded event and equips each accepted island's root object once.
 * Initialize stores the managers in _game, which the other steps read, so it has to run before
 * anything else here is useful. For an accepted island the carriers are added first, then a
 * factory is built around a set of services, and the spawner receives both. The balloons reach
 * back through the advice interface, where OpenShopFor and ShowUpgrade turn a request into a
 * popup.
 */
#include "startup/WalkerBalloonIslands.h"

#include <memory>

#include "buildings/KorBuilding.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/balloons/RoadAgentBalloonCarriers.h"
#include "buildings/balloons/WalkerBalloonFactory.h"
#include "buildings/balloons/WalkerBalloonSpawner.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "engine/core/GameObject.h"
#include "events/fishing/FishingRodWalkerBalloon.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/setup/IslandBootstrapper.h"
#include "presentation/popups/PopupManager.h"
#include "quests/advisor/AdvisorWalkerBalloon.h"
#include "store/shop/ShopPopupRequest.h"

namespace kor {

namespace {

using LoadedHandler = IsometricIsland::IslandLoadedEventHandler;

// How long the camera takes to bring the house to upgrade into view.
constexpr float UpgradeScrollSeconds = 0.6f;

}  // namespace

void WalkerBalloonIslands::Initialize(Game game) {
    // Dropping an earlier subscription first means a repeated Initialize doesn't add the handler
    // twice.
    Unsubscribe();
    // Stored before the subscription and the direct call below, because OnIslandLoaded reads
    // _game.
    _game = std::move(game);
    IsometricIsland::IslandLoadedEvent.Add(LoadedHandler::Bind(this, &WalkerBalloonIslands::OnIslandLoaded));
    _subscribed = true;
    // An island that loaded before the subscription is handled by hand; should the event still
    // come for it, the spawner check in OnIslandLoaded ends that second call.
    if (IsometricIsland* island = IsometricIsland::Current()) OnIslandLoaded(island);
}

void WalkerBalloonIslands::OnIslandLoaded(IsometricIsland* island) {
    if (island == nullptr) return;
    engine::GameObject& root = island->GetGameObject();
    const IslandBootstrapper* bootstrapper = root.GetComponent<IslandBootstrapper>();
    // Another player's island shows no balloons.
    if (bootstrapper == nullptr || bootstrapper->ReadOnly() || bootstrapper->RoadAgentSpawner() == nullptr) return;
    // A spawner on the root marks the island as done. Timing and the tutorial state are checked
    // here because they are dereferenced below.
    if (root.GetComponent<WalkerBalloonSpawner>() != nullptr || _game.timing == nullptr ||
        _game.initialTutorial == nullptr)
        return;

    auto& carriers = root.AddComponent<RoadAgentBalloonCarriers>();
    carriers.Initialize(*bootstrapper->RoadAgentSpawner(), *_game.timing, _game.overlayManager);
    WalkerBalloonServices services;
    services.gameState = _game.gameState;
    services.popupManager = _game.popupManager;
    services.routineRunner = _game.routineRunner;
    services.multipliers = _game.multipliers;
    services.adviceActions = this;
    // The balloons belong to this island: they read its totals and its houses.
    engine::Handle<IsometricIsland> shown(island);
    // The handle is asked on every call, so the answer is null once it no longer yields the
    // island.
    services.currentIslandState = [shown]() -> const KorIslandState* {
        const IsometricIsland* current = shown.Get();
        return current != nullptr ? current->IslandState() : nullptr;
    };
    // Appends to the caller's list without clearing it, and adds nothing when the island or its
    // grid is missing.
    services.residentialBuildings = [shown](std::vector<KorResidentialBuilding*>& into) {
        const IsometricIsland* current = shown.Get();
        if (current == nullptr || current->IsometricGrid() == nullptr) return;
        for (KorResidentialBuilding* house : current->IsometricGrid()->FindAll<KorResidentialBuilding>())
            into.push_back(house);
    };
    // The services are moved away here, so every field must be set before this line.
    auto factory = std::make_unique<WalkerBalloonFactory>(std::move(services));
    // The fishing rod's balloon belongs to the fishing event, above the buildings.
    factory->SetCreator(WalkerBalloonType::FishingRod, FishingRodWalkerBalloon::Creator());
    // The lambda keeps the bare pointer and dereferences it whenever a balloon is made, so the
    // advisor must outlive the factory.
    if (CityAdvisor* advisor = _game.cityAdvisor) {
        factory->SetCreator(WalkerBalloonType::Advisor,
                            [advisor](const WalkerBalloonProperties& properties, const WalkerBalloonServices& with)
                                -> std::unique_ptr<WalkerBalloon> {
                                return std::make_unique<AdvisorWalkerBalloon>(properties, with, *advisor);
                            });
    }
    // Added last, since it takes ownership of the factory and needs the initialised carriers.
    auto& spawner = root.AddComponent<WalkerBalloonSpawner>();
    spawner.Initialize(std::move(factory), carriers, *_game.initialTutorial, *_game.timing,
                       _game.allBalloonProperties);
}

void WalkerBalloonIslands::OpenShopFor(WalkerBalloonType advice) {
    if (_game.popupManager == nullptr) return;
    // Stays empty for other advice: Unemployed gives the Commercial tab, while FishingRod requests
    // the shop with no tab chosen.
    std::optional<ShopMenuTabs> tab;
    switch (advice) {
        case WalkerBalloonType::Unemployed: tab = ShopMenuTabs::Commercial; break;
        case WalkerBalloonType::Residential: tab = ShopMenuTabs::Residential; break;
        case WalkerBalloonType::Community: tab = ShopMenuTabs::Community; break;
        default: break;
    }
    _game.popupManager->RequestPopup(std::make_shared<ShopPopupRequest>(tab, false));
}

// Scrolling is optional: without an island, bootstrapper or camera operator the upgrade popup is
// still requested.
void WalkerBalloonIslands::ShowUpgrade(KorBuilding& building) {
    if (IsometricIsland* island = IsometricIsland::Current()) {
        if (const auto* bootstrapper = island->GetGameObject().GetComponent<IslandBootstrapper>())
            if (IslandCameraOperator* camera = bootstrapper->CameraOperator())
                camera->ScrollTo(building.GetGameObject(), UpgradeScrollSeconds);
    }
    if (_game.popupManager != nullptr)
        _game.popupManager->RequestPopup(std::make_shared<BuildingPopupRequest>(building, BuildingPopupContent::Upgrade));
}

void WalkerBalloonIslands::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    // Binds the same object and method as Initialize did, so that Remove gets a matching handler.
    IsometricIsland::IslandLoadedEvent.Remove(LoadedHandler::Bind(this, &WalkerBalloonIslands::OnIslandLoaded));
}

// The event is static and outlasts this component, so a handler left in it would point at a
// destroyed object.
void WalkerBalloonIslands::OnDestroy() { Unsubscribe(); }

}  // namespace kor
