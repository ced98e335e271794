/*
 * Runs the ongoing ladders and the daily quests from one storage, giving each its own nested
 * dictionary. Construction builds both parts, catches up on a day that has already ended, then
 * starts the routine that watches for later ends. A lapse reaches only the daily part.
 */
#include "quests/QuestsManager.h"

#include <utility>

#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

QuestsManager::QuestsManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats,
                             RoutineRunner& routineRunner, QuestFactory& questFactory,
                             const QuestsManagerProperties& properties)
    : DailyManager(std::move(storage)), _routineRunner(&routineRunner) {
    _ongoingQuestsManager = std::make_unique<kor::OngoingQuestsManager>(
        Storage().GetStorageDict(OngoingQuestsManagerKey), properties.OngoingQuestsManagerProperties(), questFactory,
        gameState, gameStats);
    _dailyQuestsManager = std::make_unique<kor::DailyQuestsManager>(Storage().GetStorageDict(DailyQuestsManagerKey),
                                                                    properties.DailyQuestsManagerProperties(),
                                                                    questFactory, gameState, gameStats);
    // Must follow the creation of both parts, since a lapse found here calls OnDayLapsed, which
    // uses the daily manager.
    TryLapseDay();
    _lapseRoutine = _routineRunner->StartCoroutine(LapseRoutine());
}

QuestsManager::~QuestsManager() { Release(); }

engine::Routine QuestsManager::LapseRoutine() {
    while (true) {
        // Without an end there is nothing to compare with now. The next wait also lets go if the
        // end is cleared, testing that before it reads the value.
        if (!EndTimestampUTC()) co_yield engine::WaitUntil([this] { return EndTimestampUTC().has_value(); });
        // An end equal to now has not lapsed: the loop looks again in the next frames.
        co_yield engine::WaitUntil([this] { return !EndTimestampUTC() || AntiCheatDateTime::UtcNow() >= *EndTimestampUTC(); });
        TryLapseDay();
        co_yield engine::NextFrame();
    }
}

void QuestsManager::OnDayLapsed(TimeSpan /*timeSinceLapse*/) { _dailyQuestsManager->OnDayLapsed(); }

void QuestsManager::Serialize() {
    DailyManager::Serialize();
    Storage().Set(OngoingQuestsManagerKey, _ongoingQuestsManager->Serialize());
    Storage().Set(DailyQuestsManagerKey, _dailyQuestsManager->Serialize());
}

void QuestsManager::Release() {
    // The destructor calls this too, so an earlier explicit release must make the second call do
    // nothing.
    if (_released) return;
    _released = true;
    if (_lapseRoutine) _routineRunner->StopCoroutine(std::exchange(_lapseRoutine, RoutineRunner::RoutineId()));
    _ongoingQuestsManager->Release();
    _dailyQuestsManager->Release();
}

}  // namespace kor
