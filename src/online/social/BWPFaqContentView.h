// The social menu's questions tab: one button that opens the maker's forum page of this game in the
// system browser (KorGameConstants::FaqUrl).
#pragma once

#include "online/social/BWPMenuContentView.h"

namespace kor {

class BWPFaqContentView final : public BWPMenuContentView {
public:
    // Builds the tab's view under the menu's content area.
    static BWPFaqContentView& Create(engine::GameObject& contentArea);

    BWPMenuTab Tab() const override { return BWPMenuTab::Faq; }
    ILocalizedStringPtr HeaderText() const override;

    void OnForumClicked();
};

}  // namespace kor
