// Shows the promotion popup with one of the maker's other games at most once every two days of the
// trusted clock: once the player is above level 9, the game scene has run for a minute and the world
// map is closed. It keeps asking the cross promotion for a game (a new draw each time), waits while a
// game is pending or the popup may not show, requests the popup and waits until it has opened; an
// empty draw waits a minute before the next. The time of the last popup is saved with the game.
//
// One per game; its routine runs on the game's routine runner and ends with the game. Main thread.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "online/promo/BrightcoGame.h"

namespace kor {

class CrossPromo;
class GameState;
class PopupManager;
class PopupRequest;
class WorldMap;

class CrossPromoPopupScheduler {
public:
    static constexpr std::string_view StorageKey = "CrossPromo";
    static constexpr std::string_view LastPromoPopupKey = "LastPromoPopupKey";
    static constexpr int DaysBetweenPromoPopup = 2;
    // The popup waits this long after the scene has loaded, and for a level above this one.
    static constexpr double SceneWarmUpSeconds = 60.0;
    static constexpr int LevelBelowPromo = 9;
    // Real seconds between tests of the conditions, and before a new draw after an empty one.
    static constexpr float RetestSeconds = 5.0f;
    static constexpr float EmptyDrawWaitSeconds = 60.0f;

    // Every collaborator is not owned and must outlive the scheduler (the game owns them all, the
    // cross promotion outlives the game). Starts the schedule's routine on the runner, and stops it
    // when destroyed.
    CrossPromoPopupScheduler(StorageDictionary storage, RoutineRunner& routineRunner, PopupManager& popupManager,
                             const WorldMap& worldMap, const GameState& gameState, CrossPromo& crossPromo);
    ~CrossPromoPopupScheduler();
    CrossPromoPopupScheduler(const CrossPromoPopupScheduler&) = delete;
    CrossPromoPopupScheduler& operator=(const CrossPromoPopupScheduler&) = delete;

    void Serialize() const;

    // Seconds until the next popup is due on the trusted clock; negative once due.
    double TimeToNextPopup() const;
    bool CanShowPopup() const;
    // Requests the popup for the game.
    void ShowCrossPromo(BrightcoGamePtr game);
    // The popup has opened: the next one is two days away from now.
    void ShowedPromo();
    bool IsWaitingToShowPopup() const { return _isWaitingToShowPopup; }
    DateTime LastPromoPopupDay() const { return _lastPromoPopupDay; }

    // The game scene has loaded now (real time); until told, the scheduler's construction counts.
    void OnSceneLoaded();

private:
    engine::Routine ScheduleRoutine();

    StorageDictionary _storage;
    RoutineRunner* _routineRunner;  // not owned
    PopupManager* _popupManager;  // not owned
    const WorldMap* _worldMap;    // not owned
    const GameState* _gameState;  // not owned
    CrossPromo* _crossPromo;      // not owned
    DateTime _lastPromoPopupDay;
    bool _isWaitingToShowPopup = false;
    double _sceneLoadedAt;
    RoutineRunner::RoutineId _routine;
    // The promotion requested last, while it waits to open (the popup manager owns it).
    std::weak_ptr<PopupRequest> _requested;
    // Shared with requests and answers that may outlive the scheduler; false once it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
