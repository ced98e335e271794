// Shows a two-text tutorial: the advisor on the right with the text of the current step, over the
// full-screen overlay, with the continue button that moves the tutorial on. It shows while no popup is
// open, on the tutorial's screen (the world map or the island).
#pragma once

#include <string>
#include <utility>

#include "localization/Localization.h"
#include "presentation/popups/PopupManagerView.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialView.h"

namespace kor {

template <class T>
class TwoTextTutorialView : public TutorialView {
public:
    enum class Screen { WorldMap, Island };

    TwoTextTutorialView(Screen screen, std::string firstTextKey, std::string secondTextKey)
        : _screen(screen), _firstTextKey(std::move(firstTextKey)), _secondTextKey(std::move(secondTextKey)) {}

    bool CanShow() const override {
        if (!TutorialView::CanShow()) return false;
        if (const PopupManagerView* popups = Popups(); popups != nullptr && popups->IsShowingPopup()) return false;
        return _screen == Screen::WorldMap ? CanShowOnWorldMap() : CanShowOnIsland();
    }

protected:
    void Show() override {
        auto* tutorial = static_cast<T*>(GetTutorial());
        TutorialDialog* dialog = Dialog();
        if (tutorial == nullptr || dialog == nullptr) return;
        const std::string& key = tutorial->Step() == T::SecondText ? _secondTextKey : _firstTextKey;
        dialog->Show(Localization::Key(key), TutorialDialog::AdvisorPositionType::Right, true, true,
                     [tutorial] { tutorial->TextShown(); });
    }

private:
    Screen _screen;
    std::string _firstTextKey;
    std::string _secondTextKey;
};

}  // namespace kor
