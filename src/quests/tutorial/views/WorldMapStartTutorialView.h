// The world map's first texts: new islands are unlocked here, and the airship flies to them.
#pragma once

#include "quests/tutorial/WorldMapStartTutorial.h"
#include "quests/tutorial/views/TwoTextTutorialView.h"

namespace kor {

class WorldMapStartTutorialView final : public TwoTextTutorialView<WorldMapStartTutorial> {
public:
    WorldMapStartTutorialView()
        : TwoTextTutorialView(Screen::WorldMap, "tutorial_unlock_new_islands_here", "tutorial_move_airship") {}
};

}  // namespace kor
