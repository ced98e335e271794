// Would show the cranes tutorial's one text over the overlay, on the island or the world map; no
// tutorial of its type is ever made.
#pragma once

#include "quests/tutorial/views/TutorialView.h"

namespace kor {

class InsufficientCranesTutorial;

class InsufficientCranesTutorialView final : public TutorialView {
public:
    bool CanShow() const override;

protected:
    void Show() override;

private:
    InsufficientCranesTutorial* Tutorial() const;
};

}  // namespace kor
