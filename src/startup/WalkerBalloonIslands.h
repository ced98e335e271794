// Gives every normal island of the game scene its walker balloons: when such an island has loaded,
// its root gets the road-agent carriers and the balloon spawner, wired to the game's managers. It
// also answers what the balloons ask of the game: whether the new game's initial tutorial is over
// and where an advice popup's green button leads (the shop on a tab, or a house's upgrade popup).
//
// Whether the initial tutorial is over is the game's tutorial manager's answer, asked each time.
//
// One per game scene, a component of the scene's bootstrapper; the game's managers outlive it.
#pragma once

#include <memory>
#include <vector>

#include "buildings/balloons/IInitialTutorialState.h"
#include "buildings/balloons/IWalkerBalloonAdviceActions.h"
#include "engine/core/Component.h"

namespace kor {

class CityAdvisor;
class GameState;
class IsometricIsland;
class Multipliers;
class OverlayManager;
class PopupManager;
class RoutineRunner;
class Timing;
class WalkerBalloonProperties;

class WalkerBalloonIslands : public engine::Component, public IWalkerBalloonAdviceActions {
public:
    // What the islands' balloons work with (not owned; the game's, they outlive the scene).
    struct Game {
        GameState* gameState = nullptr;
        PopupManager* popupManager = nullptr;
        RoutineRunner* routineRunner = nullptr;
        const Multipliers* multipliers = nullptr;
        Timing* timing = nullptr;
        OverlayManager* overlayManager = nullptr;
        // The game's tutorial manager; without one no island gets balloons.
        const IInitialTutorialState* initialTutorial = nullptr;
        std::vector<const WalkerBalloonProperties*> allBalloonProperties;
        // The advisor whose advice its balloon gives (none: no advisor balloons).
        CityAdvisor* cityAdvisor = nullptr;
    };

    WalkerBalloonIslands() { SetReceivesFrameCalls(false); }

    // Keeps the game's managers and follows the islands' loading; an island already loaded gets its
    // balloons now.
    void Initialize(Game game);

    void OpenShopFor(WalkerBalloonType advice) override;
    void ShowUpgrade(KorBuilding& building) override;

protected:
    void OnDestroy() override;

private:
    void OnIslandLoaded(IsometricIsland* island);
    void Unsubscribe();

    Game _game;
    bool _subscribed = false;
};

}  // namespace kor
