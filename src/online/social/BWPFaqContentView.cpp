/*
 * Lays a text and a button over the whole content area, and passes a tap on the button to the
 * platform as a fixed address. The header text comes from the menu's own key for this tab, so the
 * key is not repeated here.
 */
#include "online/social/BWPFaqContentView.h"

#include "engine/platform/PlatformServices.h"
#include "foundation/utilities/KorGameConstants.h"
#include "localization/Localization.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor {

ILocalizedStringPtr BWPFaqContentView::HeaderText() const { return Localization::Key(BWPMenuPopup::HeaderKey(Tab())); }

void BWPFaqContentView::OnForumClicked() { engine::PlatformServices::OpenURLChecked(KorGameConstants::FaqUrl); }

BWPFaqContentView& BWPFaqContentView::Create(engine::GameObject& contentArea) {
    engine::GameObject& root = kit::Element::Create("FaqContent", contentArea, {0, 0}, {1, 1}).GetGameObject();
    auto& view = root.AddComponent<BWPFaqContentView>();
    kit::Label::Localized("Text", root, {0.08f, 0.55f}, {0.92f, 0.85f}, 28).SetLocalizedString(Localization::Key("bwp_faq_text"));
    // The button is built under the view's own object, which is why its handler can capture the
    // view by plain reference.
    kit::Button::Create("ForumButton", root, {0.5f, 0.35f}, {360, 80}, kit::Palette::Blue, [&view] { view.OnForumClicked(); },
                        {.fontSize = 28, .key = "bwp_faq_button"});
    return view;
}

}  // namespace kor
