// One daily quest's button on the heads-up display: a tap opens the quest popup on its daily tab.
#pragma once

#include "quests/views/QuestButton.h"

namespace kor {

class PopupManager;

class DailyQuestButton final : public QuestButton {
public:
    // Neither is owned; the game outlives the scene.
    void Initialize(Quest& quest, PopupManager& popupManager);
    void OnClicked() override;

private:
    PopupManager* _popupManager = nullptr;  // not owned
};

}  // namespace kor
