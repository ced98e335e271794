// Owns the quests that belong to no event: the ongoing ladders and the daily quests. It is a
// day-based manager: the day ends at the next local midnight on the trusted clock, and each new day
// (also one found at load, after days away) replaces the daily quests. A routine on the game's
// runner waits for the end of each day.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/routines/RoutineRunner.h"
#include "foundation/time/DailyManager.h"
#include "quests/DailyQuestsManager.h"
#include "quests/OngoingQuestsManager.h"
#include "quests/QuestsManagerProperties.h"

namespace kor {

class GameState;
class GameStats;
class QuestFactory;

class QuestsManager final : public DailyManager {
public:
    static constexpr std::string_view OngoingQuestsManagerKey = "OngoingQuestsManager";
    static constexpr std::string_view DailyQuestsManagerKey = "DailyQuestsManager";

    // storage: the game root's "QuestsManager" dictionary. Nothing else is owned; all of it outlives
    // the manager. A new game, or one loaded on a later day, generates the day's quests here.
    QuestsManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats, RoutineRunner& routineRunner,
                  QuestFactory& questFactory, const QuestsManagerProperties& properties);
    ~QuestsManager() override;

    kor::OngoingQuestsManager& OngoingQuestsManager() const { return *_ongoingQuestsManager; }
    kor::DailyQuestsManager& DailyQuestsManager() const { return *_dailyQuestsManager; }

    void Serialize() override;
    // The game ends: the day routine stops and every quest leaves the statistics it followed.
    void Release();

protected:
    void OnDayLapsed(TimeSpan timeSinceLapse) override;

private:
    engine::Routine LapseRoutine();

    RoutineRunner* _routineRunner;  // not owned
    std::unique_ptr<kor::OngoingQuestsManager> _ongoingQuestsManager;
    std::unique_ptr<kor::DailyQuestsManager> _dailyQuestsManager;
    RoutineRunner::RoutineId _lapseRoutine;
    bool _released = false;
};

}  // namespace kor
