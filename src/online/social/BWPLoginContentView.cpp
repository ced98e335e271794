/*
 * Shows the sign-in state as text that is rebuilt from scratch whenever something it depends on
 * changes. Initialize stores the two services and subscribes to three events, from authentication,
 * availability and settings; each of them ends in UpdateContent, which reads the current state and
 * ignores what the event carried. Open draws the first state, and Deinitialize removes the same
 * subscriptions before it forgets the services.
 */
#include "online/social/BWPLoginContentView.h"

#include <string>

#include "device/Settings.h"
#include "engine/core/GameObject.h"
#include "foundation/utilities/KorGameConstants.h"
#include "localization/Localization.h"
#include "online/GameSparksServer.h"
#include "online/auth/SocialLoginButton.h"
#include "online/social/BWPMenuPopup.h"
#include "presentation/widgets/kit/Element.h"
#include "presentation/widgets/kit/Label.h"

namespace kor {

namespace {
// Add and Remove both build their handler here, so the removal names the same view and method as
// the subscription did.
AuthenticationChangedEventHandler ChangedHandler(BWPLoginContentView* view, auto method) {
    return AuthenticationChangedEventHandler::Bind(view, method);
}
}  // namespace

// The raw pointers become handles, and each later use checks for null, so a view with some parts
// left out still works.
void BWPLoginContentView::SetParts(const Parts& parts) {
    _titleText = parts.TitleText;
    _bodyText = parts.BodyText;
    _playerNameText = parts.PlayerNameText;
    _loginButtonText = parts.LoginButtonText;
    _playerNameGroup = parts.PlayerNameGroup;
    _loginButton = parts.LoginButton;
}

BWPLoginContentView& BWPLoginContentView::Create(
    engine::GameObject& contentArea, const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton) {
    engine::GameObject& root = kit::Element::Create("LoginContent", contentArea, {0, 0}, {1, 1}).GetGameObject();
    auto& view = root.AddComponent<BWPLoginContentView>();
    Parts parts;
    parts.TitleText = &kit::Label::Localized("Title", root, {0.06f, 0.78f}, {0.94f, 0.96f}, 30);
    parts.BodyText = &kit::Label::Localized("Body", root, {0.06f, 0.6f}, {0.94f, 0.74f}, 26);
    engine::GameObject& group = kit::Element::Create("PlayerNameGroup", root, {0.06f, 0.46f}, {0.94f, 0.58f}).GetGameObject();
    parts.PlayerNameGroup = &group;
    parts.PlayerNameText = &kit::Label::Localized("PlayerName", group, {0, 0}, {1, 1}, 32);
    parts.LoginButtonText = &kit::Label::Localized("LoginButtonText", root, {0.06f, 0.32f}, {0.94f, 0.42f}, 24);
    engine::GameObject& buttonParent = kit::Element::Create("LoginButtonArea", root, {0.3f, 0.1f}, {0.7f, 0.28f}).GetGameObject();
    // The maker must return a live button, as its address is taken straight away.
    parts.LoginButton = &makeLoginButton(buttonParent);
    view.SetParts(parts);
    return view;
}

ILocalizedStringPtr BWPLoginContentView::HeaderText() const { return Localization::Key(BWPMenuPopup::HeaderKey(Tab())); }

// Either service may be null, and the tab then subscribes only to what exists. Call Deinitialize
// before initialising again: the stored pointers are what the removal works from, and they are
// overwritten here.
void BWPLoginContentView::Initialize(BWPMenuPopup& popup, Model* model) {
    BWPMenuContentView::Initialize(popup, model);
    const BWPMenuPopup::Services& services = popup.GetServices();
    _settings = services.settings;
    _gameSparksServer = services.gameSparksServer;
    if (_gameSparksServer != nullptr) {
        // The button needs the popup manager, the settings and the server together; with one of
        // them missing it is left uninitialised, while the texts still follow the events.
        if (SocialLoginButton* button = _loginButton.Get();
            button != nullptr && _settings != nullptr && GetPopupManager() != nullptr)
            button->Initialize(*GetPopupManager(), *_settings, *_gameSparksServer);
        _gameSparksServer->Authenticator().AuthenticationChangedEvent.Add(
            ChangedHandler(this, &BWPLoginContentView::OnAuthenticationChanged));
        _gameSparksServer->GameSparksInstance().GameSparksAvailable.Add(
            Callback<void(bool)>::Bind(this, &BWPLoginContentView::OnAvailabilityChanged));
    }
    if (_settings != nullptr)
        _settings->SettingChangedEvent.Add(SettingChangedEventHandler::Bind(this, &BWPLoginContentView::UpdateContent));
    // The title depends on no sign-in state, so it is set once here and not in UpdateContent. The
    // service's name is a literal put into the translated sentence.
    if (LocalizedText* title = _titleText.Get())
        title->SetLocalizedString(Localization::Format(
            Localization::Key("login_text"), {Localization::Literal(std::string(KorGameConstants::SocialServiceName))}));
}

// Also run from OnDestroy, so it can be called twice; the pointers cleared at the end turn the
// second call into nothing. Without the removals the events would keep handlers bound to a
// destroyed view.
void BWPLoginContentView::Deinitialize() {
    if (_gameSparksServer != nullptr) {
        _gameSparksServer->Authenticator().AuthenticationChangedEvent.Remove(
            ChangedHandler(this, &BWPLoginContentView::OnAuthenticationChanged));
        _gameSparksServer->GameSparksInstance().GameSparksAvailable.Remove(
            Callback<void(bool)>::Bind(this, &BWPLoginContentView::OnAvailabilityChanged));
    }
    if (_settings != nullptr)
        _settings->SettingChangedEvent.Remove(SettingChangedEventHandler::Bind(this, &BWPLoginContentView::UpdateContent));
    _gameSparksServer = nullptr;
    _settings = nullptr;
}

// Initialize sets only the title, so the body, name and button texts are filled in here.
void BWPLoginContentView::Open() { UpdateContent(); }

void BWPLoginContentView::OnAuthenticationChanged(GameSparksAuthentication& /*current*/, GameSparksAuthentication& /*previous*/) {
    UpdateContent();
}

void BWPLoginContentView::OnAvailabilityChanged(bool /*available*/) { UpdateContent(); }

void BWPLoginContentView::UpdateContent() {
    const auto setText = [](const engine::Handle<LocalizedText>& text, ILocalizedStringPtr value) {
        if (LocalizedText* label = text.Get()) label->SetLocalizedString(std::move(value));
    };
    const auto showName = [this](bool shown) {
        if (engine::GameObject* group = _playerNameGroup.Get()) group->SetActive(shown);
    };
    // The settings' permission decides between the two faces of the tab, not the authentication
    // itself. Permission with a failed connection therefore shows the error text with "log_out" on
    // the button, and without permission the tab reads as signed out whatever the server says.
    if (_settings != nullptr && _settings->SocialAuthenticationAllowed()) {
        setText(_loginButtonText, Localization::Key("log_out"));
        const GameSparksAuthenticationController* controller =
            _gameSparksServer != nullptr ? _gameSparksServer->AuthenticationController() : nullptr;
        // A missing server also gives a null controller, so this test is what allows the other
        // branch to use _gameSparksServer without checking it.
        if (controller == nullptr || controller->HasConnectionFailure()) {
            setText(_bodyText, Localization::Key("brightco.general_error"));
            showName(false);
        } else {
            setText(_bodyText, Localization::Key("logged_in_as"));
            // The name is the player's own text, so it goes in as a literal and is not looked up
            // as a translation key.
            setText(_playerNameText,
                    Localization::Literal(_gameSparksServer->Authenticator().CurrentAuthentication().DisplayName()));
            showName(true);
        }
        return;
    }
    setText(_bodyText, Localization::Key("logged_out"));
    setText(_loginButtonText, Localization::Key("social_login"));
    // Hides the name left by an earlier signed-in state, whose text is not cleared.
    showName(false);
}

}  // namespace kor
