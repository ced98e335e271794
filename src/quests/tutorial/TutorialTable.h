// The game's tutorial table: every tutorial the manager runs, in priority order (the order in which
// TryStartTutorial looks at them), each on its own sub-dictionary of the manager's storage.
#pragma once

#include <memory>
#include <vector>

#include "quests/tutorial/Tutorial.h"

namespace kor {

class TutorialManager;

class TutorialTable {
public:
    TutorialTable() = delete;

    // Built by the manager once its collaborators are set.
    static std::vector<std::unique_ptr<Tutorial>> Build(TutorialManager& manager);
};

}  // namespace kor
