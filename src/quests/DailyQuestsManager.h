// The daily quests: up to three quests drawn each day from the day's group of the rotating group
// sequence, each counting from its creation, and the all-daily quest that counts how many of them
// were collected. Generation happens only when the owner reports a new day.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "quests/DailyQuestsManagerProperties.h"
#include "quests/Quest.h"

namespace kor {

class GameState;
class GameStats;
class QuestFactory;

class DailyQuestsManager {
public:
    static constexpr int MaxDailyQuests = 3;
    static constexpr std::string_view AllDailyQuestsQuestKey = "AllDailyQuestsQuest";
    static constexpr std::string_view DailyQuestsKey = "DailyQuests";
    static constexpr std::string_view DailyQuestGroupIndexKey = "DailyQuestGroupIndex";
    using DailyQuestsChangedHandler = Callback<void()>;

    // storage: the manager's sub-dictionary. Nothing else is owned; all of it outlives the manager.
    // Loads today's stored quests (dropping those no longer configured) and the all-daily quest.
    DailyQuestsManager(const StorageDictionary& storage, const DailyQuestsManagerProperties& properties,
                       QuestFactory& questFactory, GameState& gameState, GameStats& gameStats);
    ~DailyQuestsManager();
    DailyQuestsManager(const DailyQuestsManager&) = delete;
    DailyQuestsManager& operator=(const DailyQuestsManager&) = delete;

    const std::vector<Quest*>& DailyQuests() const { return _questViews; }
    // None when the configuration has no all-daily quest.
    Quest* AllDailyQuestsQuest() const { return _allDailyQuestsQuest.get(); }
    const std::optional<std::int32_t>& GroupIndex() const { return _groupIndex; }
    // Today's collected daily quests.
    std::int32_t DailyQuestsCompleted() const;

    // A new day: new quests from the next group.
    void OnDayLapsed() { GenerateDailyQuests(); }
    void GenerateDailyQuests();

    StorageDictionary Serialize() const;
    // Unsubscribes and releases every quest; the lists stay for views still drawing them.
    void Release();

    Event<void()> DailyQuestsChangedEvent;

private:
    const DailyQuestProperties* FindDailyQuest(std::string_view identifier) const;
    void AddDailyQuest(std::unique_ptr<Quest> quest);
    void ReleaseDailyQuests();
    void ReplaceAllDailyQuestsQuest(const StorageDictionary& storage);
    void OnDailyQuestStateChanged(Quest& quest, QuestState newState);

    const DailyQuestsManagerProperties* _properties;  // not owned
    QuestFactory* _questFactory;                      // not owned
    GameState* _gameState;                            // not owned
    GameStats* _gameStats;                            // not owned
    std::vector<std::unique_ptr<Quest>> _quests;
    std::vector<Quest*> _questViews;
    std::unique_ptr<Quest> _allDailyQuestsQuest;
    // Quests replaced by a new day while a view may still hold them: kept, released, until the
    // manager goes.
    std::vector<std::unique_ptr<Quest>> _retired;
    std::optional<std::int32_t> _groupIndex;
    Quest::StateChangedHandler _stateHandler;
    bool _released = false;
};

}  // namespace kor
