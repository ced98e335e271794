// The settings popup: music, sound effects and notifications on and off, the language (a tab of its
// own, with a confirmation; the game scene reloads so every text is rebuilt in the new language), the
// game's version and the player id, the social sign-in state, log-out from the publisher account, a
// copy of the account's user name, the maker's other games and the device linking. The settings live
// in the device's Settings, which stores them and raises its change event; the popup only reads and
// toggles them.
//
// What reaches above this library (reloading the game scene, the publisher account, the clipboard,
// the online popups) comes in as actions from the game scene's bootstrapper.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/messaging/Callback.h"
#include "localization/Localization.h"
#include "presentation/popups/ISocialSignInState.h"
#include "presentation/popups/LanguageItem.h"
#include "presentation/popups/Popup.h"
#include "presentation/widgets/ToggleButton.h"

namespace kor {

class Settings;
class User;

class SettingsPopup final : public Popup {
public:
    struct Actions {
        // Loads the game scene again on the same game (after the language has been switched).
        Callback<void()> ReloadGameScene;
        // Logs out of the publisher account: saves and uploads the game, logs the channel out,
        // clears the preferences, releases the model and goes back to the welcome scene.
        Callback<void()> LogOut;
        // The publisher account's user name (empty when nobody is logged in).
        Callback<std::string()> UserName;
        // Puts the text on the system clipboard.
        Callback<void(const std::string& text)> CopyToClipboard;
        // The social menu on its other-games tab, and the device linking (online services; each
        // empty while the game has no such tab or popup: its button is then absent).
        Callback<void()> OtherGames;
        Callback<void()> LinkDevice;
    };
    // A toggle row's on/off button (not owned).
    using ToggleView = ToggleButton*;
    // Makes one language row under the container (the row template).
    using LanguageRowFactory = Callback<LanguageItem&(engine::GameObject& container)>;

    static constexpr std::string_view ScreenName = "settings";
    static constexpr double CopyTipSeconds = 1.0;

    // Scene side (not owned).
    void SetHeaderText(engine::Text* text) { _headerText = text; }
    void SetSettingsTab(engine::GameObject* tab) { _settingsTab = tab; }
    void SetLanguageTab(engine::GameObject* tab) { _languageTab = tab; }
    void SetToggles(ToggleView music, ToggleView effects, ToggleView notifications) {
        _music = music;
        _effects = effects;
        _notifications = notifications;
    }
    void SetSocialBodyText(engine::Text* text) { _socialBodyText = text; }
    void SetLanguageButton(engine::GameObject* button, engine::Text* text) {
        _languageButton = button;
        _languageButtonText = text;
    }
    void SetGameVersionText(engine::Text* text) { _gameVersionText = text; }
    void SetPlayerIdLabel(engine::Text* label) { _playerIdLabel = label; }
    void SetLanguageRows(engine::GameObject* container, LanguageRowFactory factory) {
        _languageContainer = container;
        _languageRowFactory = std::move(factory);
    }
    void SetCopyTip(engine::GameObject* tip) { _copyTip = tip; }
    // The device-linking button: shown only while there is a LinkDevice action.
    void SetLinkDeviceButton(engine::GameObject* button) { _linkDeviceButton = button; }
    // The other-games button: shown only while there is an OtherGames action.
    void SetOtherGamesButton(engine::GameObject* button) { _otherGamesButton = button; }
    // The online services' sign-in state for the social text, kept for the popup's life. Without one
    // the player cannot be signed in, and an allowed social sign-in reads as a failure.
    void SetSocialSignIn(std::unique_ptr<ISocialSignInState> signIn);

    // The game scene's bootstrapper: the device's settings and user (not owned; the model outlives
    // the scene) and the actions above.
    void Initialize(Settings& settings, User& user, Actions actions);

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }
    void Initialize(Model* model, PopupManager& popupManager) override;
    void Open(PopupRequestPtr request) override;
    // On the language tab: back to the settings tab, the popup stays open.
    void OnCloseClicked() override;

    // Button handlers.
    void OnMusicClicked();
    void OnEffectsClicked();
    void OnNotificationsClicked();
    void OnLanguageClicked() { ToggleLanguageTab(true); }
    void OnOtherGamesClicked();
    void OnLinkDeviceClicked();
    // These have no behaviour in this build.
    void OnTermsOfServiceClicked() {}
    void OnPrivacyPolicyClicked() {}
    void OnRateUsClicked() {}
    void LogOut();
    void CopyText();

    // A language row's select button: asks for confirmation first.
    void OnLanguageSelected(const Localization::Culture& culture);
    void OnLanguageConfirmed(const Localization::Culture& culture);

    bool IsSelectingLanguage() const { return _selectingLanguage; }
    const std::vector<engine::Handle<LanguageItem>>& LanguageRows() const { return _languageRows; }

protected:
    void Update() override;
    void Closed() override;
    void OnDestroy() override;

private:
    using ToggleHandles = engine::Handle<ToggleButton>;

    void UpdateContent();
    void UpdateToggle(const ToggleHandles& toggle, const char* key, bool on);
    void UpdateSocialText();
    void ToggleLanguageTab(bool active);
    void OnSettingChanged() { UpdateSocialText(); }
    void OnSocialSignInChanged() { UpdateSocialText(); }
    void Subscribe();
    void Unsubscribe();

    engine::Handle<engine::Text> _headerText;
    engine::Handle<engine::GameObject> _settingsTab;
    engine::Handle<engine::GameObject> _languageTab;
    ToggleHandles _music;
    ToggleHandles _effects;
    ToggleHandles _notifications;
    engine::Handle<engine::Text> _socialBodyText;
    engine::Handle<engine::GameObject> _languageButton;
    engine::Handle<engine::Text> _languageButtonText;
    engine::Handle<engine::Text> _gameVersionText;
    engine::Handle<engine::Text> _playerIdLabel;
    engine::Handle<engine::GameObject> _languageContainer;
    LanguageRowFactory _languageRowFactory;
    engine::Handle<engine::GameObject> _copyTip;
    engine::Handle<engine::GameObject> _linkDeviceButton;
    engine::Handle<engine::GameObject> _otherGamesButton;
    std::vector<engine::Handle<LanguageItem>> _languageRows;

    Settings* _settings = nullptr;  // not owned
    User* _user = nullptr;          // not owned
    std::unique_ptr<ISocialSignInState> _socialSignIn;
    Actions _actions;
    bool _subscribed = false;
    bool _selectingLanguage = false;
    // Unscaled seconds the copy tip still shows; none while hidden.
    double _copyTipSecondsLeft = 0;
};

}  // namespace kor
