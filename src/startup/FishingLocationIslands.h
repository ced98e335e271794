// Gives every normal island of the game scene its fishing spots: when such an island has loaded, its
// root gets a FishingLocationManager over the layout's spots, wired to the game's fishing event.
// Another player's island gets none.
//
// One per game scene, a component of the scene's bootstrapper; the game's managers outlive it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace kor {

class FishingEvent;
class IsometricIsland;
class OverlayManager;
class PopupManager;

class FishingLocationIslands : public engine::Component {
public:
    FishingLocationIslands() { SetReceivesFrameCalls(false); }

    // Not owned; the spot's picture may be null. An island already loaded gets its spots now.
    void Initialize(FishingEvent& fishingEvent, PopupManager& popupManager, OverlayManager* overlayManager,
                    const engine::Sprite* spotSprite);

protected:
    void OnDestroy() override;

private:
    void OnIslandLoaded(IsometricIsland* island);
    void Unsubscribe();

    FishingEvent* _fishingEvent = nullptr;      // not owned
    PopupManager* _popupManager = nullptr;      // not owned
    OverlayManager* _overlayManager = nullptr;  // not owned
    const engine::Sprite* _spotSprite = nullptr;
    bool _subscribed = false;
};

}  // namespace kor
