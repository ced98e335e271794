// Where a quest stands: counting toward its target, reached it with the reward waiting, or done for
// good (a collected daily quest, an exhausted ladder).
#pragma once

namespace kor {

enum class QuestState { InProgress = 0, Achieved = 1, Completed = 2 };

}  // namespace kor
