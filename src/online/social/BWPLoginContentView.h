// The social menu's sign-in tab: says whom the player is signed in to the backend as (or that the
// backend could not be reached, or that the player is signed out) beside the social sign-in button.
// Its text follows the backend authentication, the backend's availability and the device settings.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "localization/LocalizedText.h"
#include "online/social/BWPMenuContentView.h"

namespace kor {

class GameSparksAuthentication;
class GameSparksServer;
class Settings;
class SocialLoginButton;

class BWPLoginContentView final : public BWPMenuContentView {
public:
    struct Parts {
        LocalizedText* TitleText = nullptr;
        LocalizedText* BodyText = nullptr;
        LocalizedText* PlayerNameText = nullptr;
        LocalizedText* LoginButtonText = nullptr;
        engine::GameObject* PlayerNameGroup = nullptr;
        SocialLoginButton* LoginButton = nullptr;
    };

    // Builds the tab's view under the menu's content area, its sign-in button by the scene's maker of
    // social sign-in buttons (which places it in the given parent).
    static BWPLoginContentView& Create(engine::GameObject& contentArea,
                                       const std::function<SocialLoginButton&(engine::GameObject& parent)>& makeLoginButton);

    // Scene side (not owned; children of the view).
    void SetParts(const Parts& parts);

    BWPMenuTab Tab() const override { return BWPMenuTab::Login; }
    ILocalizedStringPtr HeaderText() const override;
    void Initialize(BWPMenuPopup& popup, Model* model) override;
    void Deinitialize() override;
    void Open() override;

    void UpdateContent();

protected:
    void OnDestroy() override { Deinitialize(); }

private:
    void OnAuthenticationChanged(GameSparksAuthentication& current, GameSparksAuthentication& previous);
    void OnAvailabilityChanged(bool available);

    engine::Handle<LocalizedText> _titleText;
    engine::Handle<LocalizedText> _bodyText;
    engine::Handle<LocalizedText> _playerNameText;
    engine::Handle<LocalizedText> _loginButtonText;
    engine::Handle<engine::GameObject> _playerNameGroup;
    engine::Handle<SocialLoginButton> _loginButton;
    Settings* _settings = nullptr;                  // not owned
    GameSparksServer* _gameSparksServer = nullptr;  // not owned
};

}  // namespace kor
