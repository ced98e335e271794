// The views of the four device-linking popups, in the kit of the other popups: a cream panel with
// the title ribbon, the close button and the popup's own parts.
#include "engine/core/GameObject.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "online/devicelink/LinkConfirmPopup.h"
#include "online/devicelink/LinkDevicePopup.h"
#include "online/devicelink/LinkGetCodePopup.h"
#include "online/devicelink/LinkUseCodePopup.h"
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

// Anchors are fractions of the parent, with y growing upwards: the title takes the band from 84%
// to 98% of the panel's height, about 62 units on a 440-high panel (0.14 × 440).
void Title(engine::GameObject& panel, const char* key) {
    kit::Label::Localize(kit::Label::Title("Title", panel, {0.05f, 0.84f}, {0.95f, 0.98f}))
        .SetLocalizedString(Localization::Key(key));
}

// For texts that are fixed when the view is built; a text that depends on the request is made as a
// bare label instead and filled in by the popup's Open.
void Line(const char* name, engine::GameObject& panel, engine::Vector2 min, engine::Vector2 max, const char* key,
          int fontSize = 26) {
    kit::Label::Localized(name, panel, min, max, fontSize).SetLocalizedString(Localization::Key(key));
}

}  // namespace

LinkDevicePopup& LinkDevicePopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    // This call fills `shell`, so shell.Panel may be dereferenced only after it; the same order
    // holds in the other three builders.
    auto& popup = kit::PopupShell::Create<LinkDevicePopup>("LinkDevicePopup", popupCanvas, {680, 440}, shell);
    engine::GameObject& panel = *shell.Panel;
    Title(panel, "link_device");
    Line("Body", panel, {0.06f, 0.56f}, {0.94f, 0.8f}, "link_device_body");
    // The two button centres lie 0.22 of the height apart, about 97 units on this 440-high panel;
    // with 72-high buttons that leaves a gap of about 25. A lower panel or a higher button eats
    // into that gap first.
    const kit::Button get = kit::Button::Create("GetCodeButton", panel, {0.5f, 0.4f}, {420, 72}, Palette::Green,
                                                [&popup] { popup.OnGetCode(); },
                                                {.fontSize = 28, .key = "link_get_code"});
    const kit::Button use = kit::Button::Create("UseCodeButton", panel, {0.5f, 0.18f}, {420, 72}, Palette::Blue,
                                                [&popup] { popup.OnUseCode(); },
                                                {.fontSize = 28, .key = "link_transfer_to"});
    const kit::Button close = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    // The popups derived from ToggleableInteractionPopup register every button they build, the
    // close button included. LinkGetCodePopup derives from plain Popup and registers none, which
    // is why its builder drops the close button's result.
    popup.AddButton(*get.Control);
    popup.AddButton(*use.Control);
    popup.AddButton(*close.Control);
    return popup;
}

LinkGetCodePopup& LinkGetCodePopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<LinkGetCodePopup>("LinkGetCodePopup", popupCanvas, {680, 460}, shell);
    engine::GameObject& panel = *shell.Panel;
    Title(panel, "link_get_code");
    // Made without a key, because the text has two other localized strings as arguments;
    // LinkGetCodePopup::Open composes and sets it.
    LocalizedText& body = kit::Label::Localized("Body", panel, {0.06f, 0.6f}, {0.94f, 0.82f}, 24);
    // The code on a white strip, large enough to read off and type elsewhere.
    engine::GameObject& strip =
        kit::Element::Filled("CodeStrip", panel, {0.2f, 0.34f}, {0.8f, 0.56f}, Palette::White).GetGameObject();
    // The strip is the parent here, not the panel, so the anchors from 0 to 1 fill the white strip
    // and the code moves with it.
    engine::Text& code = kit::Label::Plain("Code", strip, {0, 0}, {1, 1}, 56);
    engine::Text& timer = kit::Label::Plain("Timer", panel, {0.1f, 0.1f}, {0.9f, 0.28f}, 30);
    // The order is code, body, timer. Code and timer have the same type, so swapping them still
    // compiles and would write the countdown onto the strip.
    popup.SetLabels(&code, &body, &timer);
    kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    return popup;
}

LinkUseCodePopup& LinkUseCodePopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<LinkUseCodePopup>("LinkUseCodePopup", popupCanvas, {680, 440}, shell);
    engine::GameObject& panel = *shell.Panel;
    Title(panel, "link_transfer_to");
    Line("Body", panel, {0.06f, 0.6f}, {0.94f, 0.8f}, "link_use_code_body");
    engine::InputField& field =
        kit::TextField::Create("CodeInputField", panel, {0.2f, 0.4f}, {0.8f, 0.54f}, "link_code_placeholder", false, 16);
    // Unlike the button callbacks, which hold a plain reference, this one goes through a handle:
    // once the popup is gone Get() gives null and the end of an entry is ignored.
    field.SetOnEndEdit([handle = engine::Handle<LinkUseCodePopup>(&popup)](const std::string&) {
        if (LinkUseCodePopup* target = handle.Get()) target->OnEndEdit();
    });
    // The popup keeps the field itself, not its text, and reads the text only when the player
    // confirms.
    popup.SetInputField(&field);
    const kit::Button confirm = kit::Button::Create("UseCodeConfirmButton", panel, {0.5f, 0.16f}, {260, 72}, Palette::Green,
                                                    [&popup] { popup.OnConfirmClicked(); }, {.fontSize = 28, .key = "ok"});
    const kit::Button close = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    popup.AddButton(*confirm.Control);
    popup.AddButton(*close.Control);
    return popup;
}

LinkConfirmPopup& LinkConfirmPopup::Create(engine::GameObject& popupCanvas) {
    kit::PopupShell shell;
    auto& popup = kit::PopupShell::Create<LinkConfirmPopup>("LinkConfirmPopup", popupCanvas, {680, 480}, shell);
    engine::GameObject& panel = *shell.Panel;
    Title(panel, "link_device");
    Line("Body", panel, {0.06f, 0.66f}, {0.94f, 0.82f}, "link_confirm_body", 24);
    // The account behind the code: its name, and its level in a gold badge.
    engine::Text& name = kit::Label::Plain("DisplayName", panel, {0.1f, 0.5f}, {0.9f, 0.64f}, 36);
    // Caption and badge form one row: both are centred on 0.42 of the height, (0.36 + 0.48) / 2
    // and (0.35 + 0.49) / 2, and the badge starts 0.02 of the width after the caption ends. Move
    // them together.
    Line("LevelCaption", panel, {0.1f, 0.36f}, {0.6f, 0.48f}, "link_confirm_level");
    engine::GameObject& badge =
        kit::Element::Filled("LevelBadge", panel, {0.62f, 0.35f}, {0.78f, 0.49f}, Palette::Gold).GetGameObject();
    engine::Text& level = kit::Label::Plain("Level", badge, {0, 0}, {1, 1}, 32, engine::TextAnchor::MiddleCenter, Palette::White);
    // Name first, then level: both are plain texts, so the compiler does not catch a swap.
    popup.SetLabels(&name, &level);
    // Cancel and the close button do the same, as OnCancel just calls OnCloseClicked. The centres
    // of cancel and confirm are 0.4 × 680 = 272 units apart, which leaves 32 between two buttons
    // 240 wide.
    const kit::Button cancel = kit::Button::Create("LinkCancelButton", panel, {0.3f, 0.14f}, {240, 72}, Palette::Red,
                                                   [&popup] { popup.OnCancel(); }, {.fontSize = 28, .key = "cancel"});
    const kit::Button confirm = kit::Button::Create("LinkConfirmButton", panel, {0.7f, 0.14f}, {240, 72}, Palette::Green,
                                                    [&popup] { popup.OnConfirm(); }, {.fontSize = 28, .key = "ok"});
    const kit::Button close = kit::CloseButton::Create(panel, [&popup] { popup.OnCloseClicked(); });
    popup.AddButton(*cancel.Control);
    popup.AddButton(*confirm.Control);
    popup.AddButton(*close.Control);
    return popup;
}

}  // namespace kor
