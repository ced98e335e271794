// A quest: a counter measured against a target, with a currency reward the player collects once the
// counter reaches the target. The achieved latch keeps a reached target reached even when the
// counted value falls back (population moving out) until the reward is collected.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "currency/Currencies.h"
#include "currency/FlyingCurrenciesData.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "localization/ILocalizedString.h"
#include "quests/QuestDescription.h"
#include "quests/QuestProgressOriginType.h"
#include "quests/QuestProgressor.h"
#include "quests/QuestSpriteType.h"
#include "quests/QuestState.h"
#include "quests/QuestTarget.h"

namespace kor {

class GameState;
class QuestFactory;
class QuestProperties;

class Quest {
public:
    static constexpr std::string_view ProgressorKey = "Progressor";
    static constexpr std::string_view TargetKey = "Target";
    static constexpr std::string_view IsAchievedKey = "IsAchieved";

    using StateChangedHandler = Callback<void(Quest& quest, QuestState newState)>;
    using ProgressChangedHandler = QuestProgressor::ProgressChangedHandler;

    // storage: the quest's stored form (empty for a new quest). properties, questFactory and
    // gameState are not owned and outlive the quest.
    Quest(const StorageDictionary& storage, const QuestProperties& properties, QuestFactory& questFactory,
          GameState& gameState, QuestProgressOriginType progressOriginType);
    virtual ~Quest();
    Quest(const Quest&) = delete;
    Quest& operator=(const Quest&) = delete;

    const std::string& Identifier() const { return _identifier; }
    const std::string& QuestType() const { return _questType; }
    QuestState State() const { return _state; }
    QuestSpriteType SpriteType() const { return _spriteType; }
    const QuestDescription& DescriptionData() const { return _description; }
    // The description for the current target amount.
    ILocalizedStringPtr Description() const { return _description.Translate(TargetAmount()); }
    std::int64_t TargetAmount() const;
    Currencies Reward() const;
    // The target amount while the latch holds, else the counter.
    std::int64_t Progress() const;
    // 1 while the latch holds, else progress over target clamped to 0..1.
    float ProgressPercent() const;
    bool Achieved() const;
    bool IsAchievedLatched() const { return _isAchieved; }
    // Whether a counter was made (an unknown quest type has none and never moves).
    bool HasProgressor() const { return _progressor != nullptr; }

    // Pays the reward when the quest is Achieved (nothing otherwise): the earned currencies fly from
    // where the data says. An ongoing quest moves to its next target.
    void Collect(const FlyingCurrenciesData& flyingCurrenciesProperties);
    // Ends the counter's subscriptions; owners call it before dropping the quest. Idempotent.
    void Release();
    virtual StorageDictionary Serialize() const;

    Event<void(Quest& quest, QuestState newState)> StateChangedEvent;
    Event<void(std::int64_t oldProgress, std::int64_t newProgress)> ProgressChangedEvent;

private:
    void OnProgressChanged(std::int64_t oldProgress, std::int64_t newProgress);
    void UpdateState();
    void SetState(QuestState state);

    std::string _identifier;
    std::string _questType;
    GameState* _gameState;  // not owned
    bool _isAchieved;
    std::unique_ptr<QuestTarget> _target;
    std::unique_ptr<QuestProgressor> _progressor;
    QuestSpriteType _spriteType = QuestSpriteType::Employees;
    QuestDescription _description;
    QuestState _state = QuestState::InProgress;
    ProgressChangedHandler _progressHandler;
    bool _released = false;
};

}  // namespace kor
