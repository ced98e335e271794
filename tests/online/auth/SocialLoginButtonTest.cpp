// The social sign-in button: its look follows the shared state (signed out: the signed-out look,
// interactable; signed in: its own look), re-read on every change of the backend authentication; a
// tap while signed in asks before signing out, and without an authentication controller every
// switch ends at once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "device/Settings.h"
#include "foundation/storage/StorageController.h"
#include "online/GameSparksServer.h"
#include "online/auth/SocialLoginButton.h"
#include "online/auth/TestAuthentications.h"
#include "localization/Localization.h"
#include "presentation/popups/GenericPopupRequest.h"
#include "presentation/popups/PopupManager.h"

namespace kor {
namespace {

constexpr engine::Color SignedInBlue{0.2f, 0.4f, 0.8f};
constexpr engine::Color SignedOutGreen{0.3f, 0.7f, 0.2f};
constexpr engine::Color DisabledGrey{0.6f, 0.6f, 0.6f};

class SocialLoginButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        StorageController::Initialize(std::nullopt);
        _settings = std::make_unique<Settings>(StorageController::DeviceRoot().GetStorageDict("Settings"));
        _server = std::make_unique<GameSparksServer>(*_settings);
    }
    void TearDown() override {
        _server.reset();
        _settings.reset();
        Localization::ResetForTesting();
        StorageController::Shutdown();
    }

    SocialLoginButton& CreateButton(engine::GameObject* parent = nullptr) {
        engine::GameObject& object = parent != nullptr ? engine::GameObject::Create("SocialLoginButton", parent->GetTransform())
                                                       : engine::GameObject::Create("SocialLoginButton");
        _image = &object.AddComponent<engine::Image>();
        _button = &object.AddComponent<engine::Button>();
        engine::GameObject& label = engine::GameObject::Create("Label", object.GetTransform());
        _text = &label.AddComponent<engine::Text>();
        _shadow = &label.AddComponent<engine::Shadow>();
        auto& social = object.AddComponent<SocialLoginButton>();
        social.SetButton(_button, _image);
        social.SetText(_text, _shadow);
        social.SetLooks({.ImageColor = SignedInBlue, .TextColor = {1, 1, 1}, .ShadowColor = {0, 0, 1, 1}},
                        {.ImageColor = SignedOutGreen, .TextColor = {1, 1, 0}, .ShadowColor = {0, 1, 0, 1}},
                        {.ImageColor = DisabledGrey, .TextColor = {0.5f, 0.5f, 0.5f}, .ShadowColor = {0, 0, 0, 1}});
        return social;
    }
    void SignIn(const char* name) {
        _server->Authenticator().AuthenticateWith(std::make_unique<testing::SignedInAuthentication>(name), {}, {});
    }
    void ExpectLook(engine::Color image, bool interactable) {
        EXPECT_EQ(_image->GetColor(), image);
        EXPECT_EQ(_button->IsInteractable(), interactable);
    }
    std::shared_ptr<GenericPopupRequest> OpenConfirmation() {
        if (_popups.OpenedPopupRequests().empty()) return nullptr;
        return std::dynamic_pointer_cast<GenericPopupRequest>(_popups.OpenedPopupRequests().back());
    }

    engine::testing::Harness _harness;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<GameSparksServer> _server;
    PopupManager _popups;
    engine::Image* _image = nullptr;
    engine::Button* _button = nullptr;
    engine::Text* _text = nullptr;
    engine::Shadow* _shadow = nullptr;
};

TEST_F(SocialLoginButtonTest, TheLookFollowsTheSignInOnEachAuthenticationChange) {
    SocialLoginButton& button = CreateButton();
    button.Initialize(_popups, *_settings, *_server);
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedOut);
    ExpectLook(SignedOutGreen, true);
    EXPECT_EQ(_text->GetColor(), (engine::Color{1, 1, 0}));
    EXPECT_EQ(_shadow->EffectColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(_text->GetText(), "");  // the social service's name: none on this platform

    // The permission alone does not change the look; the sign-in's announcement does.
    _settings->ToggleSocialAuthenticationAllowed(true);
    ExpectLook(SignedOutGreen, true);
    SignIn("Ada");
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedIn);
    ExpectLook(SignedInBlue, true);
    EXPECT_EQ(_text->GetColor(), (engine::Color{1, 1, 1}));
    EXPECT_EQ(_shadow->EffectColor(), (engine::Color{0, 0, 1, 1}));

    // A destroyed button follows the authenticator no more.
    engine::Object::Destroy(&button.GetGameObject());
    _harness.Step();
    _settings->ToggleSocialAuthenticationAllowed(false);
    SignIn("Bo");
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedIn);
}

TEST_F(SocialLoginButtonTest, AButtonNeverShownLetsGoOfTheServerWhenDestroyed) {
    // As in a tab or a popup content that was never opened before its scene went.
    engine::GameObject& hidden = engine::GameObject::Create("HiddenContent");
    hidden.SetActive(false);
    SocialLoginButton& button = CreateButton(&hidden);
    const std::size_t followers = _server->ShutdownEvent.Count();
    button.Initialize(_popups, *_settings, *_server);
    EXPECT_EQ(_server->ShutdownEvent.Count(), followers + 1);
    engine::Object::Destroy(&hidden);
    _harness.Step();
    EXPECT_EQ(_server->ShutdownEvent.Count(), followers);
    _server->Release();
}

TEST_F(SocialLoginButtonTest, ATapAsksBeforeSigningOutAndEndsAtOnceWithoutAController) {
    SocialLoginButton& button = CreateButton();
    button.Initialize(_popups, *_settings, *_server);
    // Signed out: a tap switches social sign-in on through the controller; there is none, so the
    // switch ends at once and nothing changes.
    _button->OnClick().Invoke();
    EXPECT_FALSE(SocialLoginButton::IsWaitingForCallback());
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::LoggedOut);
    EXPECT_FALSE(_popups.IsShowingPopup());
    EXPECT_FALSE(_settings->SocialAuthenticationAllowed());

    // Signed in: a tap asks first, and the button is inert meanwhile.
    _settings->ToggleSocialAuthenticationAllowed(true);
    SignIn("Ada");
    _button->OnClick().Invoke();
    EXPECT_EQ(SocialLoginButton::CurrentState(), SocialLoginButton::State::Uninteractable);
    ExpectLook(DisabledGrey, false);
    std::shared_ptr<GenericPopupRequest> confirmation = OpenConfirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->AnalyticsScreenName(), "logout_confirm");
    EXPECT_FALSE(confirmation->Dismissable());
    EXPECT_EQ(confirmation->Title()->Translate(), Localization::Key("settings_logout")->Translate());
    EXPECT_EQ(confirmation->Body()->Translate(), Localization::Key("logout_confirm")->Translate());
    ASSERT_TRUE(confirmation->GreenButton().has_value());
    ASSERT_TRUE(confirmation->RedButton().has_value());

    // Cancel: back to the signed-in look.
    confirmation->RedButton()->OnClick()();
    EXPECT_FALSE(SocialLoginButton::IsWaitingForCallback());
    ExpectLook(SignedInBlue, true);
    // OK: the switch-off goes to the controller; without one it ends at once, still allowed.
    _button->OnClick().Invoke();
    ExpectLook(DisabledGrey, false);
    confirmation = OpenConfirmation();
    ASSERT_NE(confirmation, nullptr);
    confirmation->GreenButton()->OnClick()();
    EXPECT_FALSE(SocialLoginButton::IsWaitingForCallback());
    ExpectLook(SignedInBlue, true);
    EXPECT_TRUE(_settings->SocialAuthenticationAllowed());
}

}  // namespace
}  // namespace kor
