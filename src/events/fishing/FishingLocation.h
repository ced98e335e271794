// One fishing spot on the island's water: its picture, a tap icon while the fishing quest runs, and
// splashes on a catch. A tap during the running quest zooms the camera to the spot and opens the
// minigame popup with a minigame started here; otherwise it opens the fishing quest popup. A tap on
// the spot's water reaches the island's input, which hears every press on the island, and the
// island's FishingLocationManager hands it to the spot (its collider is what the tap hits); the
// icon handles its own taps.
//
// A component of the spot's object, made by the island's FishingLocationManager; the event, the
// popup manager and the overlay manager are the game's and outlive it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "foundation/messaging/Callback.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kor {

class FishingEvent;
class FishingMinigame;
class GridTileIconManager;
class OverlayManager;
class PopupManager;

class FishingLocation : public engine::Component {
public:
    // How long the camera takes to the spot, and the wait after it before the callback.
    static constexpr float ZoomSeconds = 0.6f;
    // How far above the spot the camera comes to rest, so the spot sits below the popup's bar.
    static constexpr float ZoomOffset = 100;

    using ZoomedCallback = Callback<void(FishingLocation& location)>;

    FishingLocation() { SetReceivesFrameCalls(false); }

    // A hidden spot under the parent: the picture (with a collider for taps), the icon manager and
    // the two splashes. The sprite is not owned.
    static FishingLocation& Create(engine::GameObject& parent, const engine::Sprite* sprite);

    // Keeps the collaborators, moves to the position (island space), hides, and readies the icon.
    void Initialize(FishingEvent& fishingEvent, PopupManager& popupManager, OverlayManager* overlayManager,
                    engine::Vector3 position);
    // Shows or hides the spot; either clears HasPlayed. A hidden spot carries no icon.
    void SetActive(bool active);
    bool IsShown() const;
    // The tap icon over the spot (button icon FishingMinigame), or none.
    void SetIcon(bool show);
    bool ShowsIcon() const;
    // The camera comes to the spot; the callback (if any) runs once it has arrived.
    void ZoomTo(ZoomedCallback callback);
    // Takes the event's running minigame (or a new one) and follows its catches and its end.
    void StartMinigame();
    // The tap on the spot or on its icon.
    void OnClicked();

    // A minigame started here has finished since the spot was last shown or hidden.
    bool HasPlayed() const { return _hasPlayed; }
    const engine::Sprite* Sprite() const;
    FishingMinigame* Minigame() const { return _minigameAlive.expired() ? nullptr : _minigame; }

protected:
    void OnDestroy() override;

private:
    void OnFishCaught(std::int32_t amount);
    void OnMinigameFinished(std::int32_t score);
    void ForgetMinigame();

    FishingEvent* _fishingEvent = nullptr;      // not owned
    std::weak_ptr<const bool> _eventAlive;      // the event's lifetime; its minigame goes with it
    PopupManager* _popupManager = nullptr;      // not owned
    engine::SpriteRenderer* _renderer = nullptr;   // on this object
    GridTileIconManager* _iconManager = nullptr;   // on this object
    engine::ParticleSystem* _catchOne = nullptr;   // children of this object
    engine::ParticleSystem* _catchTwo = nullptr;
    FishingMinigame* _minigame = nullptr;  // the event's; forgotten when it finishes
    std::weak_ptr<const bool> _minigameAlive;  // the event lets go of its minigame when it is released
    bool _hasPlayed = false;
    Callback<void(std::int32_t)> _caughtHandler{Callback<void(std::int32_t)>::Bind(this, &FishingLocation::OnFishCaught)};
    Callback<void(std::int32_t)> _finishedHandler{
        Callback<void(std::int32_t)>::Bind(this, &FishingLocation::OnMinigameFinished)};
};

}  // namespace kor
