#include "hudviews/HUDQuestButtons.h"

#include <memory>

#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "quests/QuestPopupRequest.h"

namespace kor {

void HUDQuestButtons::Initialize(PopupManager& popupManager) {
    _popupManager = &popupManager;
    OnAchievedQuestCountChanged(0);
}

void HUDQuestButtons::OnAchievedQuestCountChanged(std::int32_t count) {
    if (engine::GameObject* badge = _rewardBadge.Get()) badge->SetActive(count > 0);
    if (LocalizedText* label = _rewardBadgeLabel.Get()) label->SetLocalizedString(Localization::Integer(count));
}

bool HUDQuestButtons::RewardBadgeShown() const {
    const engine::GameObject* badge = _rewardBadge.Get();
    return badge != nullptr && badge->ActiveSelf();
}

void HUDQuestButtons::OnOngoingQuestsClicked() {
    if (_popupManager != nullptr) _popupManager->RequestPopup(std::make_shared<QuestPopupRequest>(false));
}

}  // namespace kor
