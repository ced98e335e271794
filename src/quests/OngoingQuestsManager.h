// The ongoing quests: one lifelong ladder per configured ongoing quest, in configuration order,
// each counting its statistic from the start of the game. Reports how many rewards wait.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "quests/OngoingQuestsManagerProperties.h"
#include "quests/Quest.h"

namespace kor {

class GameState;
class GameStats;
class QuestFactory;

class OngoingQuestsManager {
public:
    static constexpr std::string_view OngoingQuestsKey = "OngoingQuests";
    using AchievedQuestCountChangedHandler = Callback<void(std::int32_t count)>;

    // storage: the manager's sub-dictionary. Nothing else is owned; all of it outlives the manager.
    // Stored quests no longer configured are ignored and leave the save at its next write.
    OngoingQuestsManager(const StorageDictionary& storage, const OngoingQuestsManagerProperties& properties,
                         QuestFactory& questFactory, GameState& gameState, GameStats& gameStats);
    ~OngoingQuestsManager();
    OngoingQuestsManager(const OngoingQuestsManager&) = delete;
    OngoingQuestsManager& operator=(const OngoingQuestsManager&) = delete;

    const std::vector<Quest*>& OngoingQuests() const { return _questViews; }
    // The quests whose reward waits to be collected.
    std::int32_t OngoingQuestsAchievedCount() const;

    StorageDictionary Serialize() const;
    // Unsubscribes and releases every quest; the lists stay for views still drawing them.
    void Release();

    // Raised on every state change of an ongoing quest, with the current achieved count.
    Event<void(std::int32_t count)> AchievedQuestCountChangedEvent;

private:
    void OnQuestStateChanged(Quest& quest, QuestState newState);

    GameStats* _gameStats;  // not owned
    std::vector<std::unique_ptr<Quest>> _quests;
    std::vector<Quest*> _questViews;
    Quest::StateChangedHandler _stateHandler;
    bool _released = false;
};

}  // namespace kor
