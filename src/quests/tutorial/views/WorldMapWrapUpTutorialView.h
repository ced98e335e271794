// The closing texts on the newly reached island: build more, and unlock more islands.
#pragma once

#include "quests/tutorial/WorldMapWrapUpTutorial.h"
#include "quests/tutorial/views/TwoTextTutorialView.h"

namespace kor {

class WorldMapWrapUpTutorialView final : public TwoTextTutorialView<WorldMapWrapUpTutorial> {
public:
    WorldMapWrapUpTutorialView()
        : TwoTextTutorialView(Screen::Island, "tutorial_build_more", "tutorial_unlock_more_islands") {}
};

}  // namespace kor
