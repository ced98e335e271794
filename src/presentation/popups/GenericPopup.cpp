#include "presentation/popups/GenericPopup.h"

#include <utility>

namespace kor {

namespace {

void ShowText(const engine::Handle<engine::Text>& label, const ILocalizedStringPtr& text, bool hideWhenMissing) {
    engine::Text* target = label.Get();
    if (target == nullptr) return;
    if (hideWhenMissing) target->GetGameObject().SetActive(text != nullptr);
    target->SetText(text ? text->Translate() : std::string());
}

// Actions are taken out before they run, so a double tap cannot run one twice.
void Fire(GenericPopupRequest::Action& action) {
    GenericPopupRequest::Action taken = std::exchange(action, {});
    if (taken) taken();
}

}  // namespace

void GenericPopup::Apply(const std::optional<GenericPopupRequest::ButtonSettings>& settings,
                         const engine::Handle<engine::GameObject>& root, const engine::Handle<engine::Text>& label,
                         GenericPopupRequest::Action& action) {
    if (engine::GameObject* object = root.Get()) object->SetActive(settings.has_value());
    if (!settings) {
        action = {};
        return;
    }
    ShowText(label, settings->Text, false);
    action = settings->OnClick;
}

void GenericPopup::Open(PopupRequestPtr request) {
    Popup::Open(request);
    const auto* generic = dynamic_cast<const GenericPopupRequest*>(request.get());
    if (generic == nullptr) return;
    _analyticsScreenName = generic->AnalyticsScreenName();
    _closeAction = generic->CloseAction();
    ShowText(_title, generic->Title(), false);
    ShowText(_subtitle, generic->Subtitle(), true);
    ShowText(_body, generic->Body(), true);
    Apply(generic->GreenButton(), _greenRoot, _greenLabel, _greenAction);
    Apply(generic->RedButton(), _redRoot, _redLabel, _redAction);
    if (engine::GameObject* close = _closeButton.Get()) close->SetActive(generic->Dismissable());
}

void GenericPopup::OnCloseClicked() {
    GenericPopupRequest::Action action = std::exchange(_closeAction, {});
    Popup::OnCloseClicked();
    Fire(action);
}

void GenericPopup::OnGreenButtonClicked() {
    GenericPopupRequest::Action action = std::exchange(_greenAction, {});
    Popup::OnCloseClicked();
    Fire(action);
}

void GenericPopup::OnRedButtonClicked() {
    GenericPopupRequest::Action action = std::exchange(_redAction, {});
    Popup::OnCloseClicked();
    Fire(action);
}

}  // namespace kor
