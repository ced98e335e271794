/*
 * Leads one play through its three contents and holds the island still meanwhile. Open shows the
 * start content, OnStartClicked swaps in the playing content, and that content's
 * MinigameFinishedEvent brings up the end content. Closed runs the way back: contents first, then
 * the event's StopMinigame, then the island's hold. Objects that may be destroyed before the popup
 * are reached through handles or the event's lifetime token.
 */
#include "events/fishing/FishingMinigamePopup.h"

#include "events/fishing/FishingEvent.h"
#include "events/fishing/FishingMinigame.h"
#include "events/fishing/FishingMinigamePopupRequest.h"
#include "islands/IsometricIsland.h"
#include "islands/camera/IslandCameraOperator.h"
#include "islands/setup/IslandBootstrapper.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/hud/OverlayManager.h"

namespace kor {

void FishingMinigamePopup::SetParts(Parts parts) {
    // The old content is reached through its handle, as it may be destroyed already, and must be
    // left before the handle is replaced below.
    if (auto* playing = _playingHandle.Get()) playing->MinigameFinishedEvent -= _playingFinishedHandler;
    _parts = parts;
    _playingHandle = engine::Handle<FishingMinigamePopupPlayingContent>(_parts.PlayingContent);
    if (_parts.PlayingContent != nullptr) _parts.PlayingContent->MinigameFinishedEvent += _playingFinishedHandler;
}

void FishingMinigamePopup::SetOverlayManager(OverlayManager* overlayManager) {
    // The hold must be lifted on the old manager before the handle changes, or nothing would
    // release it there.
    ReleaseIsland();
    _overlayManager = engine::Handle<OverlayManager>(overlayManager);
}

void FishingMinigamePopup::SetSprites(SpriteLibrary* sprites) {
    _sprites = sprites;
    if (sprites == nullptr) return;
    const auto set = [sprites](engine::Image* image, const char* name) {
        if (image != nullptr) image->SetSprite(sprites->Get(name));
    };
    set(_pictures.Bar, "ui/FishingBar");
    set(_pictures.Marker, "ui/FishingMarker");
    set(_pictures.ReelFace, "ui/FishingReelButton");
    set(_pictures.ReelIcon, "ui/FishingReelIcon");
    set(_pictures.StartIcon, "ui/FishingQuestIcon");
}

void FishingMinigamePopup::SetFishingEvent(FishingEvent* fishingEvent) {
    _fishingEvent = fishingEvent;
    // A default weak_ptr counts as expired, so LiveEvent gives null when no event is set.
    _eventAlive = fishingEvent != nullptr ? fishingEvent->Lifetime() : std::weak_ptr<const bool>();
}

void FishingMinigamePopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const auto typed = GetRequest<FishingMinigamePopupRequest>();
    // Without a request of this type the minigame stays null, and both the start click and the
    // finish are ignored.
    _minigame = typed ? &typed->Minigame() : nullptr;
    ShowContents(true, false, false);
    HoldIsland();
}

void FishingMinigamePopup::ShowContents(bool start, bool playing, bool end) {
    _startShown = start;
    _playingShown = playing;
    _endShown = end;
    if (_parts.StartContent != nullptr) _parts.StartContent->SetActive(start);
    if (_parts.PlayingContent != nullptr) _parts.PlayingContent->SetActive(playing);
    if (_parts.EndContent != nullptr) _parts.EndContent->SetActive(end);
    // Header and background frame the start and end contents only; during play they are off.
    if (_parts.HeaderRoot != nullptr) _parts.HeaderRoot->SetActive(start || end);
    if (_parts.Background != nullptr) _parts.Background->SetActive(start || end);
}

void FishingMinigamePopup::OnStartClicked() {
    // ShowContents clears _startShown, so a second click cannot initialise the playing content
    // again and restart its countdown.
    if (_minigame == nullptr || !_startShown) return;
    ShowContents(false, true, false);
    if (_parts.PlayingContent != nullptr) _parts.PlayingContent->Initialize(*_minigame);
}

void FishingMinigamePopup::OnPlayingFinished() {
    if (_minigame == nullptr) return;
    ShowContents(false, false, true);
    // Both stay 0 when the event is gone or has no quest.
    std::int64_t progress = 0;
    std::int64_t goal = 0;
    if (const FishingEvent* fishingEvent = LiveEvent(); fishingEvent != nullptr && fishingEvent->FishingQuest() != nullptr) {
        const Quest& quest = fishingEvent->FishingQuest()->Quest();
        progress = quest.Progress();
        goal = quest.TargetAmount();
    }
    // Initialised after ShowContents, because the end content must be active to run its animation.
    if (_parts.EndContent != nullptr) _parts.EndContent->Initialize(_minigame->Score(), progress, goal);
}

void FishingMinigamePopup::Closed() {
    // The contents let go of the minigame before the event drops it.
    if (_parts.EndContent != nullptr) _parts.EndContent->Deinitialize();
    if (_parts.PlayingContent != nullptr) _parts.PlayingContent->Deinitialize();
    if (FishingEvent* fishingEvent = LiveEvent()) fishingEvent->StopMinigame();
    _minigame = nullptr;
    ReleaseIsland();
    Popup::Closed();
}

void FishingMinigamePopup::HoldIsland() {
    // Lifts any earlier hold first, so opening again does not stack a second request under the
    // same key.
    ReleaseIsland();
    if (IsometricIsland* island = IsometricIsland::Current()) {
        if (auto* bootstrapper = island->GetGameObject().GetComponent<IslandBootstrapper>()) {
            if (IslandCameraOperator* camera = bootstrapper->CameraOperator()) {
                camera->PushDisableInputRequest(this);
                // Remembered so the release goes to this very camera, whatever island is current
                // by then.
                _camera = camera;
            }
        }
    }
    if (OverlayManager* overlays = _overlayManager.Get()) {
        overlays->DisableInteractionRequest(this);
        _holdsOverlay = true;
    }
}

void FishingMinigamePopup::ReleaseIsland() {
    if (IslandCameraOperator* camera = _camera.Get()) camera->PopDisableInputRequest(this);
    // Cleared, like _holdsOverlay below, so a repeated release does nothing.
    _camera = engine::Handle<IslandCameraOperator>();
    if (OverlayManager* overlays = _overlayManager.Get(); overlays != nullptr && _holdsOverlay)
        overlays->EnableInteractionRequest(this);
    _holdsOverlay = false;
}

void FishingMinigamePopup::OnDestroy() {
    if (auto* playing = _playingHandle.Get()) playing->MinigameFinishedEvent -= _playingFinishedHandler;
    // Covers a popup destroyed while still holding the camera or overlay; after Closed it finds
    // nothing to release.
    ReleaseIsland();
    Popup::OnDestroy();
}

}  // namespace kor
