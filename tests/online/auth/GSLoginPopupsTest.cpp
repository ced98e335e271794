// The user-name login and registration popups against the backend server on loopback: the
// registration's input checks (first failure wins, nothing sent), a taken name, a locked account and
// a wrong password getting their own messages, a registration that signs in and switches social
// sign-in on, a double press sending one request, and the login popup closing with the registration;
// the settings popup's social sign-in button switching social sign-in through the authentication
// controller, asking before it switches it off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/LoopbackBackendPopups.h"
#include "online/auth/GSLoginPopup.h"
#include "online/auth/GSLoginPopupRequest.h"
#include "online/auth/GSRegisterPopup.h"
#include "online/auth/GSRegisterPopupRequest.h"
#include "online/auth/GameSparksUsernameAuthentication.h"
#include "online/auth/SocialLoginButton.h"
#include "online/backend/GameSparksUtils.h"

namespace kor {
namespace {

class GSLoginPopupsTest : public testing::LoopbackBackendPopups {
protected:
    void SetUp() override {
        LoopbackBackendPopups::SetUp();
        _login = &GSLoginPopup::Create(*_canvas);
        _register = &GSRegisterPopup::Create(*_canvas);
        _view->AddPopup(*_login);
        _view->AddPopup(*_register);
        InitializeView();
        GameSparksServer& server = StartGame("install-a");
        _login->SetServer(&server);
        _register->SetServer(&server);
    }
    engine::InputField& Field(engine::Component& popup, const char* name) {
        for (engine::InputField* field : popup.GetGameObject().GetComponentsInChildren<engine::InputField>(true))
            if (field->GetGameObject().Name() == name) return *field;
        throw std::runtime_error(name);
    }
    void Type(engine::Component& popup, const std::string& name, const std::string& password) {
        const bool login = &popup == _login;
        Field(popup, login ? "LoginNameField" : "RegisterNameField").SetText(name);
        Field(popup, login ? "LoginPasswordField" : "RegisterPasswordField").SetText(password);
    }
    void OpenRegister(std::vector<bool>* closed = nullptr) {
        _popups.RequestPopup(std::make_shared<GSRegisterPopupRequest>([closed](bool signedIn) {
            if (closed != nullptr) closed->push_back(signedIn);
        }));
        StepFrames(1);
    }
    // The settings popup's social sign-in button, on the popup canvas (it goes with it).
    SocialLoginButton& CreateSocialButton() {
        engine::GameObject& object = engine::GameObject::Create("SocialLoginButton", _canvas->GetTransform());
        auto& image = object.AddComponent<engine::Image>();
        _socialButton = &object.AddComponent<engine::Button>();
        auto& social = object.AddComponent<SocialLoginButton>();
        social.SetButton(_socialButton, &image);
        social.Initialize(_popups, *_settings, *_server);
        return social;
    }
    bool SignedInWithUserName() { return _server->Authenticator().IsAuthenticatedWith<GameSparksUsernameAuthentication>(); }

    GSLoginPopup* _login = nullptr;
    GSRegisterPopup* _register = nullptr;
    engine::Button* _socialButton = nullptr;
};

TEST_F(GSLoginPopupsTest, TheRegistrationChecksItsInputFirstFailureWinsAndSendsNothing) {
    const std::string name25(25, 'n');
    const struct {
        std::string name;
        std::string password;
        bool terms;
        const char* message;  // none: the input may be sent
    } cases[] = {
        {"ab", "12345", true, "BWP_NAME_LENGTH_ERROR"},
        {"abc", "12345", true, nullptr},
        {name25, "12345", true, nullptr},
        {name25 + "n", "1234", false, "BWP_NAME_LENGTH_ERROR"},  // the name's check comes first
        {"abc", "1234", false, "BWP_PASSWORD_LENGTH_ERROR"},
        {"abc", "12345", false, "BWP_TOS_ACCEPT"},
        {"\xD8\xA2\xD8\xAF\xD8\xA7", "12345", true, nullptr},  // three Persian letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + "/" + c.password);
        EXPECT_EQ(GSRegisterPopup::ValidationErrorKey(c.name, c.password, c.terms), c.message ? c.message : "");
    }

    // In the popup: a 26-letter name with a short password and no terms shows the name's message,
    // the popup stays usable, and no account is made.
    const std::size_t players = _backend->Players().size();
    OpenRegister();
    Type(*_register, name25 + "n", "1234");
    _register->OnConfirmButtonClicked();
    EXPECT_EQ(Messages(), std::vector<std::string>{Error("BWP_NAME_LENGTH_ERROR")});
    EXPECT_TRUE(_register->Interactable());
    StepFrames(5);
    EXPECT_EQ(_backend->Players().size(), players);
}

TEST_F(GSLoginPopupsTest, ARegistrationSignsInSwitchesSocialSignInOnAndATakenNameGetsItsMessage) {
    std::vector<bool> closed;
    OpenRegister(&closed);
    Type(*_register, "ada-lovelace", "analytical");
    _register->OnCheckboxClicked();
    EXPECT_TRUE(_register->TermsAccepted());
    _register->OnConfirmButtonClicked();
    _register->OnConfirmButtonClicked();  // the second press finds the popup busy
    EXPECT_FALSE(_register->Interactable());
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(Messages(), std::vector<std::string>{"gs_register_success:" + Localization::Key("BWP_ACCOUNT_CREATED")->Translate()});
    EXPECT_TRUE(SignedInWithUserName());
    EXPECT_TRUE(_settings->SocialAuthenticationAllowed());
    EXPECT_EQ(GameSparksUtils::LoadAccountFromStorage().Username, "ada-lovelace");
    PressOk();
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_FALSE(IsOpen(PopupType::Of<GSRegisterPopup>()));
    int named = 0;
    for (const auto& player : _backend->Players()) named += player.displayName == "ada-lovelace" ? 1 : 0;
    EXPECT_EQ(named, 1);  // one request for two presses

    // The same name again: the service answers "USERNAME" = "TAKEN".
    OpenRegister();
    EXPECT_FALSE(_register->TermsAccepted());  // every opening starts without the terms
    Type(*_register, "ada-lovelace", "different");
    _register->OnCheckboxClicked();
    _register->OnConfirmButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_EQ(Messages(), std::vector<std::string>{Error("BWP_DUPLICATE_USER")});
    EXPECT_TRUE(_register->Interactable());
}

TEST_F(GSLoginPopupsTest, ALockedAccountAndAWrongPasswordGetTheirMessages) {
    std::vector<bool> closed;
    _popups.RequestPopup(std::make_shared<GSLoginPopupRequest>([&closed](bool signedIn) { closed.push_back(signedIn); }));
    StepFrames(1);
    // The account, made through the login popup's way to the registration.
    _login->OnRegisterClicked();
    StepFrames(1);
    Type(*_register, "grace", "cobol-1959");
    _register->OnCheckboxClicked();
    _register->OnConfirmButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    PressOk();
    // Registering closed the login popup as well.
    EXPECT_EQ(closed, std::vector<bool>{true});
    _server->Authenticator().Logout({}, {});
    StepFrames(2);

    const struct {
        const char* name;
        const char* password;
        bool locked;
        std::vector<std::string> messages;
    } cases[] = {
        {"", "x", false, {Error("BWP_USERNAME_EMPTY")}},
        {"grace", "", false, {Error("BWP_PASSWORD_EMPTY")}},
        {"grace", "fortran", false, {Error("BWP_INVALID_USERNAME_OR_PASSWORD")}},
        {"grace", "cobol-1959", true, {Error("account_locked_temporarily")}},
    };
    _popups.RequestPopup(std::make_shared<GSLoginPopupRequest>());
    StepFrames(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        _backend->LockUserName("grace", c.locked);
        Type(*_login, c.name, c.password);
        _login->OnConfirmButtonClicked();
        // A second press while the sign-in runs sends nothing (after a local check the popup is
        // usable again at once).
        if (!_login->Interactable()) _login->OnConfirmButtonClicked();
        EXPECT_TRUE(StepUntil([&] { return !Messages().empty(); }));
        StepFrames(5);  // a second request would answer meanwhile
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_TRUE(_login->Interactable());
        EXPECT_FALSE(SignedInWithUserName());
        PressOk();
    }

    // Unlocked and right: the sign-in, the account stored and the success message with the name.
    _backend->LockUserName("grace", false);
    Type(*_login, "grace", "cobol-1959");
    _login->OnConfirmButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    EXPECT_TRUE(SignedInWithUserName());
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "gs_login_success:" + Localization::Format(Localization::Key("login_user_success"),
                                                                         {Localization::Literal("grace")})
                                                        ->Translate()});
    PressOk();
    EXPECT_FALSE(IsOpen(PopupType::Of<GSLoginPopup>()));
}

TEST_F(GSLoginPopupsTest, TheSocialButtonSwitchesSocialSignInThroughTheControllerAskingBeforeOff) {
    ASSERT_NE(_server->AuthenticationController(), nullptr);
    CreateSocialButton();
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedOut);

    // Off, and no account stored: the tap opens the login popup, whose registration switches it on.
    _socialButton->OnClick().Invoke();
    StepFrames(1);
    EXPECT_TRUE(IsOpen(PopupType::Of<GSLoginPopup>()));
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::Uninteractable);
    _login->OnRegisterClicked();
    StepFrames(1);
    Type(*_register, "hopper", "nanosecond");
    _register->OnCheckboxClicked();
    _register->OnConfirmButtonClicked();
    ASSERT_TRUE(StepUntil([&] { return !Messages().empty(); }));
    PressOk();
    EXPECT_FALSE(IsOpen(PopupType::Of<GSLoginPopup>()));
    EXPECT_TRUE(SignedInWithUserName());
    EXPECT_TRUE(_settings->SocialAuthenticationAllowed());
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedIn);

    // On: the tap asks first. Cancel leaves everything as it was.
    _socialButton->OnClick().Invoke();
    StepFrames(1);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"logout_confirm:" + Localization::Key("logout_confirm")->Translate()});
    _view->GetPopup<GenericPopup>()->OnRedButtonClicked();
    StepFrames(5);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(SignedInWithUserName());
    EXPECT_TRUE(_settings->SocialAuthenticationAllowed());
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedIn);

    // OK: the controller signs in by device and switches social sign-in off.
    _socialButton->OnClick().Invoke();
    StepFrames(1);
    PressOk();
    ASSERT_TRUE(StepUntil(
        [&] { return _server->Authenticator().IsAuthenticatedWith<GameSparksDeviceAuthentication>(); }));
    StepFrames(2);
    EXPECT_FALSE(_settings->SocialAuthenticationAllowed());
    EXPECT_FALSE(SocialLoginButton::IsWaitingForCallback());
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedOut);

    // Off with the account stored: the tap signs in with it again, no popup asked.
    _socialButton->OnClick().Invoke();
    ASSERT_TRUE(StepUntil([&] { return SignedInWithUserName() && !SocialLoginButton::IsWaitingForCallback(); }));
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(IsOpen(PopupType::Of<GSLoginPopup>()));
    EXPECT_TRUE(_settings->SocialAuthenticationAllowed());
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedIn);
    EXPECT_EQ(_server->Authenticator().CurrentAuthentication().DisplayName(), "hopper");
}

}  // namespace
}  // namespace kor
