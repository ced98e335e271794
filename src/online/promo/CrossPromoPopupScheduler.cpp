/*
 * Runs an endless routine that draws a game, holds it until the popup may show, requests the popup
 * and starts over once it has opened or been lost. _isWaitingToShowPopup ties the routine to the
 * popup: the routine sets it before the request, and the request's callback clears it through
 * ShowedPromo, which also restarts the two days. The alive token lets that callback outlive the
 * scheduler.
 */
#include "online/promo/CrossPromoPopupScheduler.h"

#include <algorithm>
#include <utility>

#include "economy/state/GameState.h"
#include "engine/core/Time.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "foundation/values/TimeSpan.h"
#include "islands/worldmap/WorldMap.h"
#include "online/promo/CrossPromo.h"
#include "online/promo/PromoPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {

CrossPromoPopupScheduler::CrossPromoPopupScheduler(StorageDictionary storage, RoutineRunner& routineRunner,
                                                   PopupManager& popupManager, const WorldMap& worldMap,
                                                   const GameState& gameState, CrossPromo& crossPromo)
    : _storage(std::move(storage)),
      _routineRunner(&routineRunner),
      _popupManager(&popupManager),
      _worldMap(&worldMap),
      _gameState(&gameState),
      _crossPromo(&crossPromo),
      // A new game is due at once: as if the last popup had been two days ago.
      _lastPromoPopupDay(_storage.GetDateTime(LastPromoPopupKey,
                                              AntiCheatDateTime::UtcNow().AddDays(-DaysBetweenPromoPopup))),
      _sceneLoadedAt(engine::Time::RealtimeSinceStartup()) {
    // Started last, when the members the routine reads have been set.
    _routine = routineRunner.StartCoroutine(ScheduleRoutine());
}

CrossPromoPopupScheduler::~CrossPromoPopupScheduler() {
    *_alive = false;
    // The routine works through this object, so it must not resume after the destructor; the token
    // covers popup requests still queued.
    _routineRunner->StopCoroutine(_routine);
}

void CrossPromoPopupScheduler::Serialize() const { _storage.Set(LastPromoPopupKey, _lastPromoPopupDay); }

double CrossPromoPopupScheduler::TimeToNextPopup() const {
    // With the last popup 12 hours ago this gives 36 hours, 129600 seconds.
    return (_lastPromoPopupDay.AddDays(DaysBetweenPromoPopup) - AntiCheatDateTime::UtcNow()).TotalSeconds();
}

void CrossPromoPopupScheduler::OnSceneLoaded() { _sceneLoadedAt = engine::Time::RealtimeSinceStartup(); }

bool CrossPromoPopupScheduler::CanShowPopup() const {
    // The level comparison is strict: level 9 is still refused, level 10 passes.
    return engine::Time::RealtimeSinceStartup() - _sceneLoadedAt > SceneWarmUpSeconds && !_worldMap->IsVisible() &&
           _gameState->Level() > LevelBelowPromo && TimeToNextPopup() <= 0.0;
}

void CrossPromoPopupScheduler::ShowCrossPromo(BrightcoGamePtr game) {
    std::weak_ptr<bool> alive = _alive;
    auto request = std::make_shared<PromoPopupRequest>(std::move(game), [this, alive] {
        if (auto token = alive.lock(); token && *token) ShowedPromo();
    });
    // Kept before the move below, which leaves the local pointer null.
    _requested = request;
    _popupManager->RequestPopup(std::move(request));
}

void CrossPromoPopupScheduler::ShowedPromo() {
    _isWaitingToShowPopup = false;
    _lastPromoPopupDay = AntiCheatDateTime::UtcNow();
}

engine::Routine CrossPromoPopupScheduler::ScheduleRoutine() {
    struct Answer {
        bool pending = true;
        BrightcoGamePtr game;
    };
    while (true) {
        // The answer may come after the game (and this routine) has ended: it is shared with it.
        auto answer = std::make_shared<Answer>();
        _crossPromo->GetPromoItem([answer](BrightcoGamePtr game) {
            answer->game = std::move(game);
            answer->pending = false;
        });
        while (answer->pending || !CanShowPopup()) {
            // Three hours before the due time this sleeps 10800 seconds in one go; once due, the
            // remainder is zero or less and the 5 second retest wins. An empty answer passes
            // through this loop too.
            co_yield engine::WaitForSecondsRealtime(std::max(RetestSeconds, static_cast<float>(TimeToNextPopup())));
        }
        if (answer->game) {
            // Set before the request: set afterwards, it would undo the clearing by a popup that
            // opens during the call.
            _isWaitingToShowPopup = true;
            ShowCrossPromo(answer->game);
            // A scene that goes (a language change reloads it) takes its waiting popups along: a
            // request no longer in the queue will never open, and the schedule starts over.
            while (_isWaitingToShowPopup) {
                const std::shared_ptr<PopupRequest> requested = _requested.lock();
                if (!requested || !_popupManager->IsPopupRequested(requested.get())) {
                    // The time of the last popup stays as it was, so the next draw is still due.
                    _isWaitingToShowPopup = false;
                    break;
                }
                co_yield engine::NextFrame();
            }
            _requested.reset();
        } else {
            co_yield engine::WaitForSecondsRealtime(EmptyDrawWaitSeconds);
        }
    }
}

}  // namespace kor
