/*
 * Builds one quest per configured entry, restoring it from the dictionary stored under its
 * identifier, and follows its state until release. A change runs from Quest to
 * OnQuestStateChanged, on to GameStats when a reward falls due, and then to the listeners as a
 * fresh count. Serialize writes the same layout that the constructor reads.
 */
#include "quests/OngoingQuestsManager.h"

#include <algorithm>

#include "economy/statistics/GameStats.h"

namespace kor {

OngoingQuestsManager::OngoingQuestsManager(const StorageDictionary& storage,
                                           const OngoingQuestsManagerProperties& properties,
                                           QuestFactory& questFactory, GameState& gameState, GameStats& gameStats)
    : _gameStats(&gameStats),
      _stateHandler(Quest::StateChangedHandler::Bind(this, &OngoingQuestsManager::OnQuestStateChanged)) {
    const StorageDictionary stored =
        storage.Contains(OngoingQuestsKey) ? storage.GetStorageDict(OngoingQuestsKey) : StorageDictionary();
    for (const OngoingQuestProperties* questProperties : properties.OngoingQuestProperties()) {
        if (questProperties == nullptr) continue;
        const std::string& id = questProperties->Identifier();
        const StorageDictionary questStorage = stored.Contains(id) ? stored.GetStorageDict(id) : StorageDictionary();
        auto quest = std::make_unique<Quest>(questStorage, *questProperties, questFactory, gameState,
                                             QuestProgressOriginType::Zero);
        // Subscribed after construction, so the state a quest settles into while loading is not
        // reported to GameStats.
        quest->StateChangedEvent += _stateHandler;
        // The raw pointer is taken before the move empties quest; it stays valid when _quests
        // grows, since the Quest itself does not move.
        _questViews.push_back(quest.get());
        _quests.push_back(std::move(quest));
    }
}

OngoingQuestsManager::~OngoingQuestsManager() { Release(); }

std::int32_t OngoingQuestsManager::OngoingQuestsAchievedCount() const {
    return static_cast<std::int32_t>(std::count_if(_quests.begin(), _quests.end(), [](const auto& quest) {
        return quest->State() == QuestState::Achieved;
    }));
}

StorageDictionary OngoingQuestsManager::Serialize() const {
    StorageDictionary quests;
    for (const auto& quest : _quests) quests.Set(quest->Identifier(), quest->Serialize());
    StorageDictionary storage;
    storage.Set(OngoingQuestsKey, quests);
    return storage;
}

void OngoingQuestsManager::Release() {
    if (_released) return;
    _released = true;
    for (const auto& quest : _quests) {
        quest->StateChangedEvent -= _stateHandler;
        quest->Release();
    }
}

void OngoingQuestsManager::OnQuestStateChanged(Quest& quest, QuestState newState) {
    // Reward here is the one now waiting. With two quests waiting, collecting one reports a count
    // of 1, then 2 again if its next target is already met.
    if (newState == QuestState::Achieved) _gameStats->QuestCompleted(quest.Identifier(), quest.Reward());
    AchievedQuestCountChangedEvent.Invoke(OngoingQuestsAchievedCount());
}

}  // namespace kor
