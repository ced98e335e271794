/*
 * Keeps a count of collected quests that have visibly landed, apart from the quest's real
 * progress, and draws the stars from it. GetNextTarget moves the landing index on when an icon
 * takes off, OnAnimationFinished raises the shown count when it lands, and the rest of the row is
 * redrawn once the two counts meet.
 */
#include "quests/views/AllDailyQuestsQuestItem.h"

namespace kor {

namespace {
// The star of a count of collected quests: 1 or less the left, 2 the right, 3 or more the middle.
std::size_t StarOf(std::int64_t index) { return index <= 1 ? 0 : index == 2 ? 1 : 2; }
}  // namespace

// Both counters are set before the base call, because that call reaches UpdateProgress, which
// reads _progressShown. With progress 2, the left and right stars start filled and the next icon
// goes to the middle.
void AllDailyQuestsQuestItem::Initialize(Quest& quest) {
    _progressShown = quest.Progress();
    _nextStarIndex = _progressShown + 1;
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i] != nullptr) _stars[i]->Initialize(_progressShown >= static_cast<std::int64_t>(i) + 1);
    QuestItemBase::Initialize(quest);
}

engine::Vector3 AllDailyQuestsQuestItem::GetNextTarget() {
    QuestItemStar* star = _stars[StarOf(_nextStarIndex)];
    ++_nextStarIndex;
    return star != nullptr ? star->GetTransform().Position() : GetTransform().Position();
}

// With two icons in the air and progress 2, the first landing only updates the stars; the second
// makes the counts equal and redraws the whole row.
void AllDailyQuestsQuestItem::OnAnimationFinished() {
    ++_progressShown;
    const Quest* quest = ShownQuest();
    if (quest != nullptr && _progressShown != quest->Progress())
        UpdateProgress();
    else
        UpdateLook();
}

void AllDailyQuestsQuestItem::UpdateProgress() {
    for (std::size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i] != nullptr) _stars[i]->UpdateLook(_progressShown >= static_cast<std::int64_t>(i) + 1);
}

std::array<bool, 3> AllDailyQuestsQuestItem::StarsFilled() const {
    std::array<bool, 3> filled{};
    for (std::size_t i = 0; i < _stars.size(); ++i) filled[i] = _stars[i] != nullptr && _stars[i]->Filled();
    return filled;
}

}  // namespace kor
