/*
 * Feeds the quest button's reward badge from the count of achieved quests and keeps a row of daily
 * quest buttons that is thrown away and rebuilt on each change of the day's quests. Initialize
 * subscribes to both sources and calls both handlers once for the starting state. SetRewardBadge
 * and SetDailyButtons belong before it, or that first fill finds nothing to write to.
 */
#include "hudviews/HUDQuestButtons.h"

#include <memory>

#include "localization/Localization.h"
#include "presentation/popups/PopupManager.h"
#include "quests/QuestPopupRequest.h"
#include "quests/QuestsManager.h"

namespace kor {

void HUDQuestButtons::Initialize(PopupManager& popupManager, QuestsManager* questsManager) {
    // Takes down the handlers and daily buttons of an earlier call, so a repeated Initialize
    // neither counts twice nor leaves old buttons standing.
    Unsubscribe();
    _popupManager = &popupManager;
    _questsManager = questsManager;
    if (_questsManager == nullptr) {
        // A count of 0 hides a badge that may still be on from the scene or from an earlier
        // manager.
        OnAchievedQuestCountChanged(0);
        return;
    }
    OngoingQuestsManager& ongoing = _questsManager->OngoingQuestsManager();
    ongoing.AchievedQuestCountChangedEvent += _countHandler;
    OnAchievedQuestCountChanged(ongoing.OngoingQuestsAchievedCount());
    _questsManager->DailyQuestsManager().DailyQuestsChangedEvent += _dailyHandler;
    OnDailyQuestsChanged();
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

void HUDQuestButtons::OnDailyQuestsChanged() {
    // Cleared before the checks below, so buttons of former quests go even when no new ones can be
    // made.
    ClearDailyButtons();
    engine::GameObject* parent = _dailyButtonParent.Get();
    if (_questsManager == nullptr || _popupManager == nullptr || parent == nullptr || !_dailyButtonFactory) return;
    const std::vector<Quest*>& quests = _questsManager->DailyQuestsManager().DailyQuests();
    // The position in the list is also the position on screen. With five quests the indexes 0, 1
    // and 2 get buttons and the rest are left out; with none the loop does nothing.
    for (std::size_t i = 0; i < quests.size() && i < MaxDailyQuestButtons; ++i) {
        DailyQuestButton& button = _dailyButtonFactory(*parent, i);
        button.Initialize(*quests[i], *_popupManager);
        _dailyButtons.push_back(&button);
    }
}

void HUDQuestButtons::ClearDailyButtons() {
    for (DailyQuestButton* button : _dailyButtons) {
        // Each button lets go of its quest before its object is destroyed.
        button->Deinitialize();
        engine::Object::Destroy(button->GetGameObject());
    }
    _dailyButtons.clear();
}

void HUDQuestButtons::Unsubscribe() {
    // The manager pointer doubles as the mark of being subscribed: it is cleared at the end, so a
    // second call does nothing.
    if (_questsManager == nullptr) return;
    _questsManager->OngoingQuestsManager().AchievedQuestCountChangedEvent -= _countHandler;
    _questsManager->DailyQuestsManager().DailyQuestsChangedEvent -= _dailyHandler;
    ClearDailyButtons();
    _questsManager = nullptr;
}

void HUDQuestButtons::OnDestroy() {
    // Unlike Unsubscribe, this does not destroy the button objects; it detaches them from their
    // quests and forgets them.
    if (_questsManager != nullptr) {
        _questsManager->OngoingQuestsManager().AchievedQuestCountChangedEvent -= _countHandler;
        _questsManager->DailyQuestsManager().DailyQuestsChangedEvent -= _dailyHandler;
        // The buttons go with the scene; each leaves its quest as it goes.
        for (DailyQuestButton* button : _dailyButtons) button->Deinitialize();
        _dailyButtons.clear();
    }
    _questsManager = nullptr;
    _popupManager = nullptr;
}

}  // namespace kor
