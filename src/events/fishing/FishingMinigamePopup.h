// The popup on which one fishing minigame is played, in three contents shown one after the other:
// the start content (a start control), the playing content and the end content (the catch counted
// into the quest, and a continue control that closes the popup). Closing it ends the minigame and
// pays the fish. While it is open the island's camera and overlay ignore touches.
#pragma once

#include <memory>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "events/fishing/FishingMinigamePopupEndContent.h"
#include "events/fishing/FishingMinigamePopupPlayingContent.h"
#include "presentation/popups/Popup.h"

namespace kor {

class FishingEvent;
class FishingMinigame;
class IslandCameraOperator;
class OverlayManager;
class SpriteLibrary;

class FishingMinigamePopup final : public Popup {
public:
    // Scene side (not owned; children of the popup's view). Any may be null.
    struct Parts {
        engine::GameObject* HeaderRoot = nullptr;
        engine::GameObject* Background = nullptr;
        engine::GameObject* StartContent = nullptr;
        FishingMinigamePopupPlayingContent* PlayingContent = nullptr;
        FishingMinigamePopupEndContent* EndContent = nullptr;
    };

    FishingMinigamePopup() { SetReceivesFrameCalls(false); }

    // Builds the popup under the popup canvas.
    static FishingMinigamePopup& Create(engine::GameObject& popupCanvas);

    void SetParts(Parts parts);
    // The game's fishing event and the scene's overlay manager (not owned; they outlive the popup).
    void SetFishingEvent(FishingEvent* fishingEvent);
    void SetOverlayManager(OverlayManager* overlayManager);
    // Where the pictures of the bar, the marker, the reel button and the fish come from (not owned;
    // the scene's, it outlives the popup). The end screen's fish rows take theirs as they are made.
    void SetSprites(SpriteLibrary* sprites);
    SpriteLibrary* Sprites() const { return _sprites; }
    // The pictures the sprites fill in once given (not owned; children of the view).
    struct Pictures {
        engine::Image* Bar = nullptr;
        engine::Image* Marker = nullptr;
        engine::Image* ReelFace = nullptr;
        engine::Image* ReelIcon = nullptr;
        engine::Image* StartIcon = nullptr;
    };
    void SetPictures(Pictures pictures) { _pictures = pictures; }

    std::string AnalyticsScreenName() const override { return "fishing_minigame"; }
    void Open(PopupRequestPtr request) override;
    void OnStartClicked();

    const Parts& GetParts() const { return _parts; }
    FishingMinigame* Minigame() const { return _minigame; }
    bool StartShown() const { return _startShown; }
    bool PlayingShown() const { return _playingShown; }
    bool EndShown() const { return _endShown; }

protected:
    void Closed() override;
    void OnDestroy() override;

private:
    void ShowContents(bool start, bool playing, bool end);
    void OnPlayingFinished();
    void HoldIsland();
    void ReleaseIsland();

    Parts _parts;
    Pictures _pictures;
    // Content handles for the destruction, when the children may have gone first.
    engine::Handle<FishingMinigamePopupPlayingContent> _playingHandle;
    // The event while it lives (the game may be released before the scene at its end).
    FishingEvent* LiveEvent() const { return _eventAlive.expired() ? nullptr : _fishingEvent; }

    FishingEvent* _fishingEvent = nullptr;       // not owned
    std::weak_ptr<const bool> _eventAlive;
    engine::Handle<OverlayManager> _overlayManager;
    SpriteLibrary* _sprites = nullptr;           // not owned
    engine::Handle<IslandCameraOperator> _camera;  // the camera held while open
    bool _holdsOverlay = false;
    FishingMinigame* _minigame = nullptr;  // the request's; stopped on close
    bool _startShown = false;
    bool _playingShown = false;
    bool _endShown = false;
    Callback<void()> _playingFinishedHandler{Callback<void()>::Bind(this, &FishingMinigamePopup::OnPlayingFinished)};
};

}  // namespace kor
