// Gives every normal island of the game scene its walker balloons: when such an island has loaded,
// its root gets the road-agent carriers and the balloon spawner, wired to the game's managers. It
// also answers what the balloons ask of the game: whether the new game's initial tutorial is over
// and where an advice popup's green button leads (the shop on a tab, or a house's upgrade popup).
//
// Until the tutorial runs in the game, the initial tutorial counts as over when the save records
// its final tutorial completed in the tutorial sub-dictionary of the game root (the record the
// tutorial writes); so a new game shows no balloons.
//
// One per game scene, a component of the scene's bootstrapper; the game's managers outlive it.
#pragma once

#include <memory>
#include <vector>

#include "buildings/balloons/IInitialTutorialState.h"
#include "buildings/balloons/IWalkerBalloonAdviceActions.h"
#include "engine/core/Component.h"
#include "foundation/storage/StorageDictionary.h"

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

// The initial tutorial's completion as the save holds it (the game root's "TutorialManager").
class SavedInitialTutorialState final : public IInitialTutorialState {
public:
    explicit SavedInitialTutorialState(StorageDictionary tutorialStorage) : _storage(std::move(tutorialStorage)) {}
    bool IsInitialTutorialFinished() const override;

private:
    StorageDictionary _storage;
};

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
        std::vector<const WalkerBalloonProperties*> allBalloonProperties;
        // The advisor whose advice its balloon gives (none: no advisor balloons).
        CityAdvisor* cityAdvisor = nullptr;
    };

    WalkerBalloonIslands() { SetReceivesFrameCalls(false); }

    // Keeps the game's managers, reads the tutorial state from the game root and follows the
    // islands' loading; an island already loaded gets its balloons now.
    void Initialize(Game game, StorageDictionary gameRoot);

    const IInitialTutorialState* TutorialState() const { return _tutorialState.get(); }

    void OpenShopFor(WalkerBalloonType advice) override;
    void ShowUpgrade(KorBuilding& building) override;

protected:
    void OnDestroy() override;

private:
    void OnIslandLoaded(IsometricIsland* island);
    void Unsubscribe();

    Game _game;
    std::unique_ptr<SavedInitialTutorialState> _tutorialState;
    bool _subscribed = false;
};

}  // namespace kor
