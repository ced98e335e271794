// The game's one catalogue of quest types: turns a quest type into its counter, its icon and its
// description, and a quest's configuration into its target. One per game, shared by every owner of
// quests; it hands the statistics' and the game state's changes to the counters by key.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "foundation/storage/StorageDictionary.h"
#include "quests/QuestDescription.h"
#include "quests/QuestProgressOriginType.h"
#include "quests/QuestProgressor.h"
#include "quests/QuestSpriteType.h"
#include "quests/QuestStatisticDispatcher.h"
#include "quests/QuestTarget.h"

namespace kor {

class GameState;
class GameStats;
class QuestProperties;

class QuestFactory {
public:
    // What a quest type counts.
    enum class CounterKind { GameStats, GameState, Balance };

    // One row of the quest type catalogue.
    struct QuestTypeEntry {
        std::string_view QuestType;
        QuestSpriteType SpriteType;
        std::string_view DescriptionKey;
        bool Plural;
        // The translation key of the extra description parameter (a surface), or empty.
        std::string_view ExtraParameterKey;
        CounterKind Counter;
        // The state key counted, or the currency of a balance counter.
        std::string_view CounterKey;
        // The counted value now (unused for a balance counter).
        std::int64_t (*CurrentValue)(const GameState& gameState, const GameStats& gameStats);
    };

    // Neither is owned; both outlive the factory.
    QuestFactory(GameState& gameState, GameStats& gameStats);
    QuestFactory(const QuestFactory&) = delete;
    QuestFactory& operator=(const QuestFactory&) = delete;

    // Every quest type the game knows, in catalogue order.
    static std::span<const QuestTypeEntry> QuestTypes();
    static const QuestTypeEntry* FindQuestType(std::string_view questType);

    // An ongoing target for ongoing properties, else a daily one for daily (and special) properties,
    // else none with an error logged.
    std::unique_ptr<QuestTarget> GetQuestTarget(const StorageDictionary& storage, const QuestProperties& properties) const;
    // The counter of the quest type, and its icon and description. An unknown type logs an error,
    // gives the Employees icon, an empty description and no counter.
    std::unique_ptr<QuestProgressor> GetQuestProgressor(const StorageDictionary& storage, std::string_view questType,
                                                        QuestProgressOriginType progressOriginType,
                                                        QuestSpriteType& questSpriteType,
                                                        QuestDescription& localizationKey);
    // Where a counter starts: at the current value for Zero, at 0 for Current.
    static std::int64_t GetStartValue(QuestProgressOriginType progressOriginType, std::int64_t currentProgress);

    GameState& State() const { return *_gameState; }
    GameStats& Stats() const { return *_gameStats; }
    // The counters listening to each state object now, for diagnostics and tests.
    std::size_t StatisticSubscriberCount() const {
        return _statsDispatcher.SubscriberCount() + _stateDispatcher.SubscriberCount();
    }

private:
    GameState* _gameState;  // not owned
    GameStats* _gameStats;  // not owned
    QuestStatisticDispatcher _statsDispatcher;
    QuestStatisticDispatcher _stateDispatcher;
};

}  // namespace kor
