// Where a quest's counter starts: at the statistic's value (a lifelong ladder) or at 0, counting
// only what happens from the quest's creation on (the daily and special quests).
#pragma once

namespace kor {

enum class QuestProgressOriginType { Zero = 0, Current = 1 };

}  // namespace kor
