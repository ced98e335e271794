// The views of the user-name login and registration popups, in the kit of the other popups: a cream
// panel with the title ribbon, the text fields, the buttons along the bottom and the close button.
// The registration's terms check mark is a box that shows a tick while the terms are accepted.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "online/auth/GSLoginPopup.h"
#include "online/auth/GSRegisterPopup.h"
#include "presentation/widgets/InteractableButton.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/CloseButton.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/PopupShell.h"
#include "presentation/widgets/kit/TextField.h"

namespace kor {

namespace {

using kit::Palette;

// The two pairs are the lower left and upper right corners as fractions of the panel, with y
// growing upwards. On the login panel, 520 high, the title takes 0.12 of the height, about 62
// units.
void Title(engine::GameObject& panel, const char* key) {
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.86f}, {0.95f, 0.98f}))
        .SetLocalizedString(Localization::Key(key));
}

}  // namespace

GSLoginPopup& GSLoginPopup::Create(engine::GameObject& popupCanvas) {
    // Create fills the shell in, so the panel may be read from it only after that call.
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<GSLoginPopup>("GSLoginPopup", popupCanvas, {680, 520}, shell);
    engine::GameObject& panel = *shell.Panel;
    Title(panel, "gs_login");
    // Gets no text here: GSLoginPopup::Initialize writes it, and finds the label through SetParts.
    LocalizedText& body = kit::Label::Localized("Body", panel, {0.06f, 0.68f}, {0.94f, 0.84f}, 24);
    engine::InputField& name =
        kit::TextField::Create("LoginNameField", panel, {0.1f, 0.52f}, {0.9f, 0.64f}, "gs_user_name", false);
    engine::InputField& password =
        kit::TextField::Create("LoginPasswordField", panel, {0.1f, 0.36f}, {0.9f, 0.48f}, "gs_password", true);
    // The popup reaches its label and fields only through these handles; without this call the
    // confirm tap would read both fields as empty.
    popup.SetParts(&body, &name, &password);
    // The handler captures what the reference refers to, the popup itself, so it stays valid after
    // Create returns for as long as the popup lives. Buttons are placed by their centre and a
    // fixed size: 0.3 of 680 is 204, so this one spans 84 to 324, and the registration button,
    // centred on 476, spans 356 to 596, which leaves 32 units between them.
    const kit::Button confirm = kit::Button::Create("LoginConfirmButton", panel, {0.3f, 0.15f}, {240, 72}, Palette::Green,
                                                    [&popup] { popup.OnConfirmButtonClicked(); },
                                                    {.fontSize = 28, .key = "gs_login"});
    const kit::Button registration = kit::Button::Create("GSOpenRegisterButton", panel, {0.7f, 0.15f}, {240, 72}, Palette::Blue,
                                                         [&popup] { popup.OnRegisterClicked(); },
                                                         {.fontSize = 28, .key = "gs_register"});
    const kit::Button close = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    // Each button is handed to the base popup as well as having its own tap handler; the text
    // fields are not.
    popup.AddButton(*confirm.Control);
    popup.AddButton(*registration.Control);
    popup.AddButton(*close.Control);
    return popup;
}

GSRegisterPopup& GSRegisterPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    // 40 units higher than the login panel, to make room for the row with the terms.
    auto& popup = kit::PopupShell::Create<GSRegisterPopup>("GSRegisterPopup", popupCanvas, {680, 560}, shell);
    engine::GameObject& panel = *shell.Panel;
    Title(panel, "gs_register");
    engine::InputField& name =
        kit::TextField::Create("RegisterNameField", panel, {0.1f, 0.66f}, {0.9f, 0.78f}, "gs_user_name", false);
    engine::InputField& password =
        kit::TextField::Create("RegisterPasswordField", panel, {0.1f, 0.5f}, {0.9f, 0.62f}, "gs_password", true);

    // The terms: the check box (a tap flips it) and its line, with the link to the terms page.
    engine::GameObject& terms = kit::Element::Create("Terms", panel, {0.1f, 0.32f}, {0.9f, 0.44f}).GetGameObject();
    // Positions inside the row are fractions of the row, not of the panel. The row is 0.8 of 680,
    // so 544 wide: the box is centred near 33 and ends near 59, and the text starts at 0.14, near
    // 76.
    const kit::Button box = kit::Button::Create("TermsCheckbox", terms, {0.06f, 0.5f}, {52, 52}, Palette::White,
                                                [&popup] { popup.OnCheckboxClicked(); }, {.label = false});
    engine::Image& tick = kit::Element::Filled("CheckMark", *box.Object, {0.2f, 0.2f}, {0.8f, 0.8f}, Palette::Green);
    // The tick lies on top of the box; if it took part in raycasts it would catch the taps meant
    // for the box, and the terms could not be unticked there.
    tick.SetRaycastTarget(false);
    kit::Label::Localized("Text", terms, {0.14f, 0}, {0.66f, 1}, 22, engine::TextAnchor::MiddleLeft)
        .SetLocalizedString(Localization::Key("gs_accept_terms"));
    const kit::Button link = kit::Button::Create("TermsLink", terms, {0.84f, 0.5f}, {180, 48}, Palette::Blue,
                                                 [&popup] { popup.OnTermsOfServiceClicked(); },
                                                 {.fontSize = 20, .key = "gs_terms"});
    // The tick and the link go over as game objects because the popup only shows and hides them:
    // the tick follows the accepted flag, the link is set once in Initialize.
    popup.SetParts(&name, &password, &tick.GetGameObject(), link.Object);

    const kit::Button confirm = kit::Button::Create("RegisterConfirmButton", panel, {0.5f, 0.13f}, {260, 72}, Palette::Green,
                                                    [&popup] { popup.OnConfirmButtonClicked(); },
                                                    {.fontSize = 28, .key = "gs_register"});
    const kit::Button close = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    popup.AddButton(*confirm.Control);
    popup.AddButton(*box.Control);
    popup.AddButton(*close.Control);
    return popup;
}

}  // namespace kor
