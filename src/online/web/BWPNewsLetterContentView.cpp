/*
 * Builds the newsletter form and takes a submission from the button click to the end of the
 * registration. A click reads both fields and passes them to Submit, which reports the first bad
 * input in a popup or else turns the view busy and hands the address to the manager. The manager's
 * callbacks end the busy state, provided the view still exists.
 */
#include "online/web/BWPNewsLetterContentView.h"

#include <memory>

#include "localization/Localization.h"
#include "online/social/BWPMenuPopup.h"
#include "online/web/NewsletterManager.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/popups/SpinnerManager.h"
#include "presentation/widgets/kit/Button.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"
#include "presentation/widgets/kit/Palette.h"
#include "presentation/widgets/kit/TextField.h"

namespace kor {

namespace {
// Long enough for any real address.
constexpr int FieldCharacterLimit = 80;
}  // namespace

BWPNewsLetterContentView& BWPNewsLetterContentView::Create(engine::GameObject& contentArea) {
    engine::GameObject& root = kit::Element::Create("NewsLetterContent", contentArea, {0, 0}, {1, 1}).GetGameObject();
    auto& view = root.AddComponent<BWPNewsLetterContentView>();
    kit::Label::Localized("Text", root, {0.08f, 0.72f}, {0.92f, 0.95f}, 28)
        .SetLocalizedString(Localization::Key("newsletter_text"));
    view._nameField = &kit::TextField::Create("NameField", root, {0.2f, 0.5f}, {0.8f, 0.62f}, "newsletter_name", false,
                                              FieldCharacterLimit);
    view._emailField = &kit::TextField::Create("EmailField", root, {0.2f, 0.33f}, {0.8f, 0.45f}, "newsletter_email",
                                               false, FieldCharacterLimit);
    const kit::Button button = kit::Button::Create("SubmitButton", root, {0.5f, 0.15f}, {320, 80}, kit::Palette::Green,
                                                   [&view] { view.OnSubmitClicked(); },
                                                   {.fontSize = 28, .key = "newsletter_submit"});
    view._submitButton = button.Control;
    return view;
}

ILocalizedStringPtr BWPNewsLetterContentView::HeaderText() const {
    return Localization::Key(BWPMenuPopup::HeaderKey(Tab()));
}

bool BWPNewsLetterContentView::IsValidEmail(const std::string& text) { return text.find('@') != std::string::npos; }

// A field that no longer exists reads as empty text, so it ends in the same error popup as one
// left blank.
void BWPNewsLetterContentView::OnSubmitClicked() {
    const engine::InputField* name = _nameField.Get();
    const engine::InputField* email = _emailField.Get();
    Submit(name != nullptr ? name->GetText() : std::string(), email != nullptr ? email->GetText() : std::string());
}

// The name is checked before the address, so with both missing only the name's error appears.
// Nothing turns busy until all checks have passed, which leaves the button usable after an error.
void BWPNewsLetterContentView::Submit(const std::string& playerName, const std::string& email) {
    if (_busy) return;
    if (playerName.empty()) {
        ShowError("register_enter_name");
        return;
    }
    if (!IsValidEmail(email)) {
        ShowError("register_enter_emailaddress");
        return;
    }
    if (_manager == nullptr) return;
    SetBusy(true);
    // A weak reference, so the waiting callback does not itself keep the flag alive; the view
    // holds the only lasting one.
    const std::weak_ptr<bool> alive = _alive;
    const auto done = [this, alive] {
        // The flag is tested before `this` is touched, because the view may already be destroyed
        // when the callback runs.
        if (!alive.expired()) SetBusy(false);
    };
    // Both callbacks are the same: however the registration ends, the view only leaves its busy
    // state and shows no message of its own.
    _manager->SubmitEmailAsync(email, done, done);
}

// Each call with true pushes one spinner request under this view as its key, and the call with
// false takes it back, so the two must come in pairs. The button may be gone by then; the spinner
// is handled regardless.
void BWPNewsLetterContentView::SetBusy(bool busy) {
    _busy = busy;
    if (InteractableButton* button = _submitButton.Get()) {
        button->SetInteractable(!busy);
        button->SetEnabled(!busy);
    }
    if (busy)
        SpinnerManager::PushSpinnerRequest(this);
    else
        SpinnerManager::PopSpinnerRequest(this);
}

void BWPNewsLetterContentView::ShowError(const char* bodyKey) {
    PopupManager* popups = GetPopupManager();
    if (popups == nullptr) return;
    auto request = std::make_shared<GenericPopupRequest>(ErrorScreenName, false);
    request->SetTexts(Localization::Key("oops_something_went_wrong"), Localization::Key(bodyKey), nullptr).SetGreenOkButton();
    popups->RequestPopup(request);
}

void BWPNewsLetterContentView::OnDestroy() {
    // A registration still running finishes without the view: its spinner request goes with it.
    if (_busy) SpinnerManager::PopSpinnerRequest(this);
    // Expires the weak reference held by a running registration, whose callback then does nothing.
    // Without this it could pop the spinner request a second time.
    _alive.reset();
    BWPMenuContentView::OnDestroy();
}

}  // namespace kor
