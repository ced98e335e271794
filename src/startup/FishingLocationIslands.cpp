/*
 * Gives each suitable island a fishing location manager, both for islands loaded later, through
 * the shared load event, and for the one already open. The pointers stored by Initialize are used
 * again at each load, so they must stay valid until OnDestroy.
 */
#include "startup/FishingLocationIslands.h"

#include "engine/core/GameObject.h"
#include "events/fishing/FishingLocationManager.h"
#include "islands/IsometricIsland.h"
#include "islands/setup/IslandBootstrapper.h"

namespace kor {

namespace {

using LoadedHandler = IsometricIsland::IslandLoadedEventHandler;

}  // namespace

void FishingLocationIslands::Initialize(FishingEvent& fishingEvent, PopupManager& popupManager,
                                        OverlayManager* overlayManager, const engine::Sprite* spotSprite) {
    // A second Initialize thus never leaves the handler on the event twice.
    Unsubscribe();
    _fishingEvent = &fishingEvent;
    _popupManager = &popupManager;
    _overlayManager = overlayManager;
    _spotSprite = spotSprite;
    IsometricIsland::IslandLoadedEvent.Add(LoadedHandler::Bind(this, &FishingLocationIslands::OnIslandLoaded));
    _subscribed = true;
    // An island loaded before the subscription is handled here.
    if (IsometricIsland* island = IsometricIsland::Current()) OnIslandLoaded(island);
}

void FishingLocationIslands::OnIslandLoaded(IsometricIsland* island) {
    if (island == nullptr || _fishingEvent == nullptr) return;
    engine::GameObject& root = island->GetGameObject();
    const IslandBootstrapper* bootstrapper = root.GetComponent<IslandBootstrapper>();
    // Read-only islands and those without a setup get no fishing spots.
    if (bootstrapper == nullptr || bootstrapper->ReadOnly() || bootstrapper->Setup() == nullptr) return;
    // The search includes inactive children, so an island reported twice keeps its one manager.
    if (root.GetComponentInChildren<FishingLocationManager>(true) != nullptr) return;
    auto& manager = engine::GameObject::Create("FishingLocations", root.GetTransform()).AddComponent<FishingLocationManager>();
    manager.Initialize(bootstrapper->Setup()->FishingLocations(), _spotSprite, *_fishingEvent, *_popupManager,
                       _overlayManager, bootstrapper->Input());
}

void FishingLocationIslands::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    IsometricIsland::IslandLoadedEvent.Remove(LoadedHandler::Bind(this, &FishingLocationIslands::OnIslandLoaded));
}

void FishingLocationIslands::OnDestroy() { Unsubscribe(); }

}  // namespace kor
