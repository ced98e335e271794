/*
 * Adds a popup manager to the common quest button and turns a tap into a request for the quest
 * popup; without a manager a tap does nothing.
 */
#include "quests/views/DailyQuestButton.h"

#include <memory>

#include "presentation/popups/PopupManager.h"
#include "quests/QuestPopupRequest.h"

namespace kor {

void DailyQuestButton::Initialize(Quest& quest, PopupManager& popupManager) {
    _popupManager = &popupManager;
    QuestButton::Initialize(quest);
}

void DailyQuestButton::OnClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<QuestPopupRequest>(true));
}

}  // namespace kor
