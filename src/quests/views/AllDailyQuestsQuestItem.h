// The all-daily quest's row on the daily tab: three stars, left, right and middle, for the first
// three daily quests collected today. It does not follow its quest: the popup tells it when a
// collected quest's icon has landed on the next star, so the star fills as the icon arrives.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Vector3.h"
#include "quests/views/QuestItemBase.h"
#include "quests/views/QuestItemStar.h"

namespace kor {

class AllDailyQuestsQuestItem final : public QuestItemBase {
public:
    // Scene side (not owned): the left, right and middle stars.
    void SetStars(QuestItemStar* left, QuestItemStar* right, QuestItemStar* middle) {
        _stars = {left, right, middle};
    }

    void Initialize(Quest& quest) override;
    // Where the next collected quest's icon lands: the left star for the first, the right for the
    // second, the middle from the third on; each call moves on to the next.
    engine::Vector3 GetNextTarget();
    // An icon has landed: one more star shows.
    void OnAnimationFinished();

    std::int64_t ProgressShown() const { return _progressShown; }
    // Which stars are filled: left, right, middle.
    std::array<bool, 3> StarsFilled() const;

protected:
    void UpdateProgress() override;

private:
    std::array<QuestItemStar*, 3> _stars{};  // not owned (components of the row's children)
    std::int64_t _nextStarIndex = 1;
    std::int64_t _progressShown = 0;
};

}  // namespace kor
