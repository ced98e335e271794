// The heads-up display's quest buttons (top left, in the quests region): the button of the ongoing
// quests, which opens the quest popup on its ongoing tab and wears a badge with the number of
// achieved quests whose rewards wait. The quests manager reports that number.
#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "presentation/hud/HUDRegionElement.h"
#include "localization/LocalizedText.h"

namespace kor {

class PopupManager;

class HUDQuestButtons final : public HUDRegionElement {
public:
    HUDQuestButtons() { SetReceivesFrameCalls(false); }

    // Scene side (not owned; either may be null).
    void SetRewardBadge(engine::GameObject* badge, LocalizedText* label) {
        _rewardBadge = badge;
        _rewardBadgeLabel = label;
    }

    // Not owned; the game outlives the scene. No reward waits until the quests say so.
    void Initialize(PopupManager& popupManager);
    // The number of achieved quests: the badge shows it while it is above 0.
    void OnAchievedQuestCountChanged(std::int32_t count);
    bool RewardBadgeShown() const;
    void OnOngoingQuestsClicked();

protected:
    void OnDestroy() override { _popupManager = nullptr; }

private:
    engine::Handle<engine::GameObject> _rewardBadge;
    engine::Handle<LocalizedText> _rewardBadgeLabel;
    PopupManager* _popupManager = nullptr;  // not owned
};

}  // namespace kor
