/*
 * Runs the base check first, then refuses while the map shows.
 */
#include "quests/tutorial/IslandTutorial.h"

namespace kor {

bool IslandTutorial::CanBegin() const { return Tutorial::CanBegin() && !IsWorldMapVisible(); }

}  // namespace kor
