/*
 * Builds a fishing spot and carries a tap through to the minigame popup. Create assembles the
 * object, and Initialize must follow before a tap has any effect. OnClicked moves the camera,
 * starts the minigame through the event and requests the popup; the minigame's own events then
 * come back to play a splash and to mark the spot as played. Event and minigame are plain
 * pointers, each paired with a weak lifetime token that tells whether the pointer still holds.
 */
#include "events/fishing/FishingLocation.h"

#include <memory>
#include <string>

#include "buildings/icons/ButtonGridTileIcon.h"
#include "buildings/icons/GridTileIconManager.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "events/fishing/FishingEvent.h"
#include "events/fishing/FishingMinigamePopupRequest.h"
#include "islands/IsometricIsland.h"
#include "islands/tiles/GridTileSpriteRenderer.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/setup/IslandBootstrapper.h"
#include "presentation/ParticleEffects.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

namespace {

// Water thrown up over the spot: a few drops for one fish, a fountain for two.
engine::ParticleSystem& Splash(engine::GameObject& spot, const char* name, int drops, float speed) {
    engine::GameObject& object = engine::GameObject::Create(name, spot.GetTransform());
    object.GetTransform().SetLocalPosition({0, 20, 0});
    auto& splash = object.AddComponent<engine::ParticleSystem>();
    // Twice the burst, 16 for 8 drops, which leaves room for a new burst while the last one is
    // still in the air.
    splash.SetMaxParticles(drops * 2);
    auto& main = splash.Main();
    main.PlayOnAwake = false;
    main.Loop = false;
    main.Duration = 0.6f;
    main.StartLifetime = {0.5f, 0.8f};
    main.StartSpeed = {speed * 0.6f, speed};
    main.StartSize = {14, 24};
    main.StartColorMin = main.StartColorMax = engine::Color(0.75f, 0.9f, 1.0f);
    main.Gravity = {0, -1200};
    main.SimulationSpace = engine::ParticleSystemSimulationSpace::World;
    splash.Shape().Spread = 50;
    // No steady stream: the splash is the single burst at time 0, once per Play.
    splash.Emission().RateOverTime = 0;
    splash.Emission().Bursts = {{0, drops}};
    splash.ColorOverLifetime().Enabled = true;
    splash.ColorOverLifetime().Color.Keys = {{0, engine::Color::White()}, {1, engine::Color(1, 1, 1, 0)}};
    auto& renderer = object.AddComponent<engine::ParticleSystemRenderer>();
    renderer.SetSortingLayerName(ParticleEffects::SceneLayer);
    return splash;
}

}  // namespace

FishingLocation& FishingLocation::Create(engine::GameObject& parent, const engine::Sprite* sprite) {
    // Named by its place among the spots, in the layout's order.
    const std::string name = "FishingLocation" + std::to_string(parent.GetTransform().ChildCount());
    engine::GameObject& object = engine::GameObject::Create(name, parent.GetTransform());
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(sprite);
    // Among the tiles, which sort by their depth on the grid (Initialize gives the spot its own).
    renderer.SetSortingLayerName(GridTileSpriteRenderer::GridObjectsLayer);
    auto& collider = object.AddComponent<engine::BoxCollider2D>();
    // Without a picture the collider keeps the size it was made with.
    if (sprite != nullptr) {
        // Over the whole picture, which stands on its pivot rather than around it.
        const engine::Rect bounds = sprite->Bounds();
        collider.SetSize({bounds.width, bounds.height});
        // The centre of the bounds: x -50, y 0, width 100 and height 80 give the offset (0, 40),
        // half the height above the pivot.
        collider.SetOffset({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    }
    auto& icons = object.AddComponent<GridTileIconManager>();
    auto& location = object.AddComponent<FishingLocation>();
    location._renderer = &renderer;
    location._iconManager = &icons;
    location._catchOne = &Splash(object, "CatchOneParticles", 8, 420);
    location._catchTwo = &Splash(object, "CatchTwoParticles", 20, 620);
    return location;
}

void FishingLocation::Initialize(FishingEvent& fishingEvent, PopupManager& popupManager,
                                 OverlayManager* overlayManager, engine::Vector3 position) {
    _fishingEvent = &fishingEvent;
    _eventAlive = fishingEvent.Lifetime();
    _popupManager = &popupManager;
    // The same y sets the sorting order below: -110 gives 4.4 steps, cut to 4, so the order is 41.
    GetTransform().SetLocalPosition(position);
    // A cell's depth is u + v, 25 world units down the screen each, and a tile's order ten per step
    // of depth: the spot sorts with the tiles around it, behind those further down.
    if (_renderer != nullptr) _renderer->SetSortingOrder(static_cast<int>(-position.y / 25.0f) * 10 + 1);
    SetActive(false);
    if (_iconManager != nullptr) _iconManager->Initialize(overlayManager);
}

void FishingLocation::SetActive(bool active) {
    // The icon lives on the overlay, not under the spot: it goes with the spot.
    if (!active) SetIcon(false);
    GetGameObject().SetActive(active);
    // Cleared on showing as well as on hiding, so whoever needs HasPlayed must read it before this
    // call.
    _hasPlayed = false;
}

bool FishingLocation::IsShown() const { return GetGameObject().ActiveSelf(); }

void FishingLocation::SetIcon(bool show) {
    if (_iconManager == nullptr) return;
    if (!show) {
        _iconManager->RemoveIcon(GridTileIconType::FishingMinigame);
        return;
    }
    if (auto* icon = _iconManager->SetIcon<ButtonGridTileIcon>(GridTileIconType::FishingMinigame)) {
        // The icon is not a child of the spot, so its tap handler holds a handle, which gives null
        // once the spot is gone, instead of a bare this.
        engine::Handle<FishingLocation> self(this);
        icon->Init([self] {
            if (FishingLocation* location = self.Get()) location->OnClicked();
        });
    }
}

bool FishingLocation::ShowsIcon() const {
    return _iconManager != nullptr && _iconManager->IsShowingIcon(GridTileIconType::FishingMinigame);
}

const engine::Sprite* FishingLocation::Sprite() const { return _renderer != nullptr ? _renderer->GetSprite() : nullptr; }

void FishingLocation::OnClicked() {
    // The pointer stays non-null after the event is gone, so the token has to be checked as well.
    if (_fishingEvent == nullptr || _eventAlive.expired()) return;
    SpecialQuest* quest = _fishingEvent->FishingQuest();
    // With no active quest, or with one ready to collect, the tap leads to the quest popup and no
    // minigame starts.
    if (quest == nullptr || !quest->IsActive() || quest->CanCollect()) {
        _fishingEvent->OpenQuestPopup();
        return;
    }
    // No callback is passed, so nothing here waits for the camera: minigame and popup are
    // requested while it is still moving.
    ZoomTo({});
    StartMinigame();
    // StartMinigame has subscribed the spot by now, so it follows the play before the popup is
    // requested.
    if (FishingMinigame* minigame = Minigame(); minigame != nullptr && _popupManager != nullptr)
        _popupManager->RequestPopup(std::make_shared<FishingMinigamePopupRequest>(*minigame));
}

void FishingLocation::ZoomTo(ZoomedCallback callback) {
    IsometricIsland* island = IsometricIsland::Current();
    auto* bootstrapper = island != nullptr ? island->GetGameObject().GetComponent<IslandBootstrapper>() : nullptr;
    // Any link from the current island to its camera may be missing. The camera then stays put,
    // but the callback still runs after the same wait.
    if (IslandCameraOperator* camera = bootstrapper != nullptr ? bootstrapper->CameraOperator() : nullptr) {
        const engine::Vector3 at = GetTransform().Position();
        camera->ScrollAndZoom({at.x, at.y + ZoomOffset}, camera->MaxZoom(), ZoomSeconds);
    }
    if (!callback) return;
    // The lambda captures nothing because a coroutine does not keep its lambda object alive;
    // handle and callback go in as parameters, which live in the coroutine's own frame. The handle
    // is read only after the wait, when the spot may be gone.
    StartCoroutine([](engine::Handle<FishingLocation> self, ZoomedCallback done) -> engine::Routine {
        co_yield engine::WaitForSeconds(ZoomSeconds);
        if (FishingLocation* location = self.Get()) done(*location);
    }(engine::Handle<FishingLocation>(this), std::move(callback)));
}

void FishingLocation::StartMinigame() {
    // A minigame already followed is kept, so a repeated tap does not add the handlers a second
    // time.
    if (Minigame() != nullptr || _fishingEvent == nullptr) return;
    _minigame = &_fishingEvent->StartMinigame();
    // Must be taken together with the pointer: an empty token counts as expired, and Minigame()
    // would go on returning null.
    _minigameAlive = _minigame->Lifetime();
    _minigame->FishCaughtEvent += _caughtHandler;
    _minigame->FinishedEvent += _finishedHandler;
}

void FishingLocation::OnFishCaught(std::int32_t amount) {
    // An amount of 1 picks the small splash, 2 or more the large one, and 0 or less none.
    engine::ParticleSystem* splash = amount == 1 ? _catchOne : amount >= 2 ? _catchTwo : nullptr;
    if (splash == nullptr) return;
    // Stopped first so that a catch during a running splash starts it afresh.
    splash->Stop();
    splash->Play();
}

void FishingLocation::OnMinigameFinished(std::int32_t /*score*/) {
    _hasPlayed = true;
    ForgetMinigame();
}

void FishingLocation::ForgetMinigame() {
    if (_minigame == nullptr) return;
    // The subscriptions lie in the minigame itself, so once it is gone there is nothing to remove
    // and the pointer must not be followed.
    if (_eventAlive.expired() || _minigameAlive.expired()) {
        _minigame = nullptr;
        return;
    }
    _minigame->FishCaughtEvent -= _caughtHandler;
    _minigame->FinishedEvent -= _finishedHandler;
    _minigame = nullptr;
}

// The handlers are bound to this object; left in place, a running minigame would call into a
// destroyed spot.
void FishingLocation::OnDestroy() { ForgetMinigame(); }

}  // namespace kor
