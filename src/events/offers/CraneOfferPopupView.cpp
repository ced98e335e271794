// The crane offer popup's view: a panel with the title, the cranes on offer in large letters, the
// time left, and the buy button with the price (a currency picture for a currency offer).
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/offers/CraneOfferPopup.h"
#include "localization/Localization.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Icon.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"

namespace kor {

CraneOfferPopup& CraneOfferPopup::Create(engine::GameObject& popupCanvas) {
    using kit::Palette;
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<CraneOfferPopup>("CraneOfferPopup", popupCanvas, {760, 560}, shell);
    engine::GameObject& panel = *shell.Panel;
    Parts parts;
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.84f}, {0.95f, 0.98f}))
        .SetLocalizedString(Localization::Key("crane_offer.title"));
    parts.Cranes = &kit::Label::Localized("Cranes", panel, {0.1f, 0.5f}, {0.9f, 0.78f}, 56);
    // A ribbon saying the offer is a big one when more than three cranes are sold.
    engine::Image& four = kit::Element::Filled("FourCranes", panel, {0.3f, 0.44f}, {0.7f, 0.52f}, Palette::Ribbon);
    four.SetRaycastTarget(false);
    kit::Label::Localized("Text", four.GetGameObject(), {0, 0}, {1, 1}, 22, engine::TextAnchor::MiddleCenter, Palette::White)
        .SetLocalizedString(Localization::Key("crane_offer.best_value"));
    parts.FourCranes = &four.GetGameObject();
    kit::Label::Localized("TimerLabel", panel, {0.1f, 0.32f}, {0.5f, 0.42f}, 24, engine::TextAnchor::MiddleRight)
        .SetLocalizedString(Localization::Key("crane_offer.ends_in"));
    parts.Timer = &kit::Label::Plain("Timer", panel, {0.52f, 0.32f}, {0.9f, 0.42f}, 26, engine::TextAnchor::MiddleLeft);
    const kit::Button buy = kit::Button::Create("BuyButton", panel, {0.5f, 0.15f}, {280, 72}, Palette::Green,
                                                [&popup] { popup.OnBuyClicked(); }, {.label = false});
    parts.BuyButton = buy.Control;
    parts.PriceIcon = &kit::Icon::At("PriceIcon", *buy.Object, {0.25f, 0.5f}, {44, 44}, nullptr);
    parts.PriceIcon->SetRaycastTarget(false);
    parts.Price = &kit::Label::Plain("Price", *buy.Object, {0.4f, 0}, {0.95f, 1}, 30, engine::TextAnchor::MiddleLeft,
                                     Palette::White);
    kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    popup.SetParts(parts);
    return popup;
}

}  // namespace kor
