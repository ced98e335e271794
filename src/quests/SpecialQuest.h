// A quest the player starts by paying and must achieve before a deadline on the trusted clock (the
// fishing event's quest, which owns and stores it). It wraps the quest with the start, the deadline
// and the expiry, and forwards the quest's state changes.
#pragma once

#include <memory>
#include <string_view>

#include "currency/Currencies.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "foundation/values/TimeSpan.h"
#include "quests/Quest.h"
#include "quests/SpecialQuestProperties.h"

namespace kor {

class GameState;
class QuestFactory;

class SpecialQuest {
public:
    static constexpr std::string_view QuestKey = "Quest";
    static constexpr std::string_view IsActiveKey = "IsActive";
    static constexpr std::string_view IsExpiredKey = "IsExpired";
    static constexpr std::string_view StartTimeKey = "StartTime";
    static constexpr std::string_view EndTimeKey = "EndTime";

    // storage: the stored form (empty for a new quest). Nothing else is owned; all of it outlives the
    // quest. An active quest that is neither expired nor completed waits for its deadline again (one
    // that passed meanwhile expires at once).
    SpecialQuest(const StorageDictionary& storage, const SpecialQuestProperties& properties, QuestFactory& questFactory,
                 GameState& gameState, RoutineRunner& routineRunner);
    ~SpecialQuest();
    SpecialQuest(const SpecialQuest&) = delete;
    SpecialQuest& operator=(const SpecialQuest&) = delete;

    kor::Quest& Quest() const { return *_quest; }
    bool IsActive() const { return _isActive; }
    bool IsExpired() const { return _isExpired; }
    bool IsCompleted() const { return _quest->State() == QuestState::Completed; }
    bool CanCollect() const { return _quest->State() == QuestState::Achieved; }
    DateTime StartTime() const { return _startTime; }
    DateTime EndTime() const { return _endTime; }
    const Currencies& StartCost() const { return _properties->StartCost(); }
    double DurationSeconds() const { return _properties->DurationSeconds(); }
    // The deadline minus the trusted now; hugely negative before the start.
    TimeSpan TimeLeft() const;

    // Pays the start cost unless already active. True when the quest is active right after the call
    // (the payment may also succeed later, through the more-cash-or-gold popup, or fail).
    bool StartQuest();
    StorageDictionary Serialize() const;
    // Stops the deadline routine and ends the quest's subscriptions.
    void Release();

    Event<void()> StartedEvent;
    Event<void(QuestState state)> QuestStateChangedEvent;
    Event<void()> ExpiredEvent;

private:
    void OnPaid(bool success, const Currencies& spent);
    void OnQuestStateChanged(kor::Quest& quest, QuestState newState);
    void StartDeadline();
    engine::Routine DeadlineRoutine();

    const SpecialQuestProperties* _properties;  // not owned
    GameState* _gameState;                      // not owned
    RoutineRunner* _routineRunner;              // not owned
    std::unique_ptr<kor::Quest> _quest;
    bool _isActive;
    bool _isExpired;
    DateTime _startTime;
    DateTime _endTime;
    kor::Quest::StateChangedHandler _stateHandler;
    RoutineRunner::RoutineId _deadlineRoutine;
    // Whether this object still exists, for a payment answered later by a popup.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
