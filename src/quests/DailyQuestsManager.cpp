/*
 * Keeps the current set of daily quests and the extra quest that counts their completion. The
 * constructor restores both from the save, and GenerateDailyQuests replaces them with a set drawn
 * from the next configured group. Each daily quest reports its state changes to the manager, which
 * passes the number of completed quests on to the game statistics. Replaced quests move to a
 * retired list instead of being destroyed, and Release detaches everything while leaving the
 * quests readable.
 */
#include "quests/DailyQuestsManager.h"

#include <algorithm>
#include <string>

#include "analytics/Analytics.h"
#include "economy/statistics/GameStats.h"
#include "foundation/utilities/ListExtensions.h"

namespace kor {

DailyQuestsManager::DailyQuestsManager(const StorageDictionary& storage, const DailyQuestsManagerProperties& properties,
                                       QuestFactory& questFactory, GameState& gameState, GameStats& gameStats)
    : _properties(&properties),
      _questFactory(&questFactory),
      _gameState(&gameState),
      _gameStats(&gameStats),
      _stateHandler(Quest::StateChangedHandler::Bind(this, &DailyQuestsManager::OnDailyQuestStateChanged)) {
    if (storage.Contains(DailyQuestGroupIndexKey))
        _groupIndex = storage.Get<std::int32_t>(DailyQuestGroupIndexKey, 0);
    if (storage.Contains(DailyQuestsKey)) {
        for (const StorageMap::Entry& entry : *storage.GetStorageDict(DailyQuestsKey).InternalDictionary()) {
            const DailyQuestProperties* questProperties = FindDailyQuest(entry.Key());
            // A saved quest that the configuration no longer lists is dropped, and so is missing
            // from the next save too.
            if (questProperties == nullptr) continue;
            const StorageDictionary questStorage = storage.GetStorageDict(DailyQuestsKey).GetStorageDict(entry.Key());
            AddDailyQuest(std::make_unique<Quest>(questStorage, *questProperties, questFactory, gameState,
                                                  QuestProgressOriginType::Current));
        }
    }
    // Set before the extra quest is built, so that anything it reads from the statistics at its
    // creation is the count of the quests just restored.
    _gameStats->SetDailyQuestsCompleted(DailyQuestsCompleted());
    ReplaceAllDailyQuestsQuest(storage.Contains(AllDailyQuestsQuestKey) ? storage.GetStorageDict(AllDailyQuestsQuestKey)
                                                                        : StorageDictionary());
}

DailyQuestsManager::~DailyQuestsManager() { Release(); }

// Counts Completed only; a quest that is merely Achieved is not included.
std::int32_t DailyQuestsManager::DailyQuestsCompleted() const {
    return static_cast<std::int32_t>(std::count_if(_quests.begin(), _quests.end(), [](const auto& quest) {
        return quest->State() == QuestState::Completed;
    }));
}

// Skips null entries and returns the first match; null tells the caller to leave the quest out.
const DailyQuestProperties* DailyQuestsManager::FindDailyQuest(std::string_view identifier) const {
    for (const DailyQuestProperties* quest : _properties->DailyQuestProperties())
        if (quest != nullptr && quest->Identifier() == identifier) return quest;
    return nullptr;
}

// The view is a plain pointer to the quest owned by _quests. Both lists are filled here and
// cleared together in ReleaseDailyQuests, so they keep the same order and length.
void DailyQuestsManager::AddDailyQuest(std::unique_ptr<Quest> quest) {
    quest->StateChangedEvent += _stateHandler;
    _questViews.push_back(quest.get());
    _quests.push_back(std::move(quest));
}

void DailyQuestsManager::ReleaseDailyQuests() {
    for (auto& quest : _quests) {
        // Unsubscribed before the release, so a state change raised while the quest lets go does
        // not reach the manager.
        quest->StateChangedEvent -= _stateHandler;
        quest->Release();
        // Kept alive because pointers from _questViews may still be held elsewhere, and the call
        // may come from code running inside a quest.
        _retired.push_back(std::move(quest));
    }
    _quests.clear();
    _questViews.clear();
}

// The former quest is retired even when the configuration has no successor; the manager then has
// no such quest. It is not given _stateHandler, so its own state changes do not pass through
// OnDailyQuestStateChanged.
void DailyQuestsManager::ReplaceAllDailyQuestsQuest(const StorageDictionary& storage) {
    if (_allDailyQuestsQuest) {
        _allDailyQuestsQuest->Release();
        _retired.push_back(std::move(_allDailyQuestsQuest));
    }
    const DailyQuestProperties* properties = _properties->AllDailyQuestsQuestTargetProperties();
    if (properties == nullptr) return;
    _allDailyQuestsQuest =
        std::make_unique<Quest>(storage, *properties, *_questFactory, *_gameState, QuestProgressOriginType::Zero);
}

void DailyQuestsManager::GenerateDailyQuests() {
    // A released manager takes no new quests, as nothing would detach them again: Release acts
    // only once.
    if (_released) return;
    ReleaseDailyQuests();
    const std::vector<const QuestGroupProperties*>& groups = _properties->QuestGroupProperties();
    const std::int32_t groupCount = static_cast<std::int32_t>(groups.size());
    if (groupCount > 0) {
        // The groups in configuration order; the last one repeats from then on.
        _groupIndex = _groupIndex ? std::min(*_groupIndex + 1, groupCount - 1) : 0;
        // A copy, so the shuffle leaves the configuration's own order alone. Taking the first
        // entries after it draws distinct positions of the group.
        std::vector<std::string> identifiers = groups[static_cast<std::size_t>(*_groupIndex)]->Identifiers();
        ListExtensions::Shuffle(identifiers);
        const std::size_t count = std::min<std::size_t>(MaxDailyQuests, identifiers.size());
        for (std::size_t i = 0; i < count; ++i) {
            const DailyQuestProperties* questProperties = FindDailyQuest(identifiers[i]);
            // An identifier without a quest leaves its place empty: the day has fewer quests.
            if (questProperties == nullptr) continue;
            AddDailyQuest(std::make_unique<Quest>(StorageDictionary(), *questProperties, *_questFactory, *_gameState,
                                                  QuestProgressOriginType::Current));
            Analytics::QuestAccepted(identifiers[i]);
        }
    }
    // The order matters: the count is taken over the new quests, the extra quest is built after
    // it, and listeners are told last, when the whole set is in place. Without groups these steps
    // still run, on an empty list.
    _gameStats->SetDailyQuestsCompleted(DailyQuestsCompleted());
    ReplaceAllDailyQuestsQuest(StorageDictionary());
    if (_allDailyQuestsQuest) Analytics::QuestAccepted(_allDailyQuestsQuest->Identifier());
    DailyQuestsChangedEvent.Invoke();
}

StorageDictionary DailyQuestsManager::Serialize() const {
    StorageDictionary storage;
    if (_allDailyQuestsQuest) storage.Set(AllDailyQuestsQuestKey, _allDailyQuestsQuest->Serialize());
    StorageDictionary quests;
    // Stored by identifier, the key by which the constructor finds the quest's properties again.
    // Retired quests are not saved.
    for (const auto& quest : _quests) quests.Set(quest->Identifier(), quest->Serialize());
    storage.Set(DailyQuestsKey, quests);
    // Left out until a group has been used; after loading, the missing key makes the next
    // generation begin with group 0.
    if (_groupIndex) storage.Set(DailyQuestGroupIndexKey, *_groupIndex);
    return storage;
}

// Detaches the quests but keeps them in their lists, so they can still be read or serialized
// afterwards. The flag makes the destructor's call harmless after an explicit one.
void DailyQuestsManager::Release() {
    if (_released) return;
    _released = true;
    for (const auto& quest : _quests) {
        quest->StateChangedEvent -= _stateHandler;
        quest->Release();
    }
    if (_allDailyQuestsQuest) _allDailyQuestsQuest->Release();
}

void DailyQuestsManager::OnDailyQuestStateChanged(Quest& quest, QuestState newState) {
    // Counted afresh on each change instead of being incremented, so a repeated event cannot count
    // a quest twice. The statistics hear of the single quest at Achieved, while this count rises
    // at Completed.
    _gameStats->SetDailyQuestsCompleted(DailyQuestsCompleted());
    if (newState == QuestState::Achieved) _gameStats->QuestCompleted(quest.Identifier(), quest.Reward());
}

}  // namespace kor
