// Shows the welcome's three texts: the advisor on the right over the dimmed island, each text
// continued with the dialog's continue button.
#pragma once

#include "quests/tutorial/views/TutorialView.h"

namespace kor {

class StartTutorialView final : public TutorialView {
public:
    static constexpr const char* WelcomeTextKey = "tutorial.welcome_to_island";
    static constexpr const char* BuildCityTextKey = "tutorial.build_city_and_flourish";
    static constexpr const char* LetsGoTextKey = "tutorial_lets_go";

    bool CanShow() const override;

protected:
    void Show() override;
};

}  // namespace kor
