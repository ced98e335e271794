/*
 * Adds a visible world map to the conditions that any tutorial must meet to begin.
 */
#include "quests/tutorial/WorldMapTutorial.h"

namespace kor {

bool WorldMapTutorial::CanBegin() const { return Tutorial::CanBegin() && IsWorldMapVisible(); }

}  // namespace kor
