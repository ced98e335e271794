// The heads-up display's quest buttons (top left, in the quests region): the button of the ongoing
// quests, which opens the quest popup on its ongoing tab and wears a badge with the number of
// achieved quests whose rewards wait, and one small button per daily quest of the day (at most
// three), rebuilt whenever the day's quests change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "localization/LocalizedText.h"
#include "presentation/hud/HUDRegionElement.h"
#include "quests/views/DailyQuestButton.h"

namespace kor {

class PopupManager;
class QuestsManager;

class HUDQuestButtons final : public HUDRegionElement {
public:
    static constexpr std::size_t MaxDailyQuestButtons = 3;
    // Makes the daily quest button at a position under the parent (the scene's look).
    using DailyButtonFactory = std::function<DailyQuestButton&(engine::GameObject& parent, std::size_t index)>;

    HUDQuestButtons() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; either may be null).
    void SetRewardBadge(engine::GameObject* badge, LocalizedText* label) {
        _rewardBadge = badge;
        _rewardBadgeLabel = label;
    }
    void SetDailyButtons(engine::GameObject* parent, DailyButtonFactory factory) {
        _dailyButtonParent = parent;
        _dailyButtonFactory = std::move(factory);
    }

    // Not owned; the game outlives the scene. Without the quests no reward waits and no daily
    // button shows.
    void Initialize(PopupManager& popupManager, QuestsManager* questsManager = nullptr);
    // The number of achieved quests: the badge shows it while it is above 0.
    void OnAchievedQuestCountChanged(std::int32_t count);
    bool RewardBadgeShown() const;
    void OnOngoingQuestsClicked();

    const std::vector<DailyQuestButton*>& DailyButtons() const { return _dailyButtons; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();
    void OnDailyQuestsChanged();
    void ClearDailyButtons();

    engine::Handle<engine::GameObject> _rewardBadge;
    engine::Handle<LocalizedText> _rewardBadgeLabel;
    engine::Handle<engine::GameObject> _dailyButtonParent;
    DailyButtonFactory _dailyButtonFactory;
    std::vector<DailyQuestButton*> _dailyButtons;  // children of the parent, destroyed with it
    PopupManager* _popupManager = nullptr;  // not owned
    QuestsManager* _questsManager = nullptr;  // not owned
    Callback<void(std::int32_t count)> _countHandler{
        Callback<void(std::int32_t)>::Bind(this, &HUDQuestButtons::OnAchievedQuestCountChanged)};
    Callback<void()> _dailyHandler{Callback<void()>::Bind(this, &HUDQuestButtons::OnDailyQuestsChanged)};
};

}  // namespace kor
