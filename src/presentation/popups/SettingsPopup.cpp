/*
 * Connects the device's settings and a set of host actions to the popup's scene objects. Two
 * separate Initialize calls prepare it: one binds the data and actions, the other builds the
 * language rows. Open then redraws the content and subscribes to changes, and Closed or OnDestroy
 * removes the subscription. A toggle click writes to the settings and redraws its own row, while
 * change events refresh just the social text. Scene objects are reached through handles that are
 * tested on each use, so a missing one is skipped.
 */
#include "presentation/popups/SettingsPopup.h"

#include "engine/core/Time.h"
#include "foundation/utilities/FPSLimiter.h"
#include "foundation/utilities/KorGameConstants.h"
#include "device/Settings.h"
#include "device/User.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/popups/GenericPopupRequest.h"

namespace kor {

namespace {

void PlayToggleClick() {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ToggleClick, false, 1.0f, 0.0f);
}

// A null text clears the label instead of leaving the old words; UpdateContent relies on this when
// there is no current culture.
void SetText(const engine::Handle<engine::Text>& label, const ILocalizedStringPtr& text) {
    if (engine::Text* target = label.Get()) target->SetText(text ? text->Translate() : std::string());
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void SettingsPopup::Initialize(Settings& settings, User& user, Actions actions) {
    // Must come before the pointer is replaced: Unsubscribe removes the handler from whatever
    // _settings points to, so afterwards the old object would keep a callback to this popup.
    if (_settings != nullptr && _subscribed) Unsubscribe();
    _settings = &settings;
    _user = &user;
    _actions = std::move(actions);
}

// The container and row factory have to be set before this runs, otherwise no rows are made. The
// current culture comes first and the rest keep their list order: with A, B, C available and B
// current, the rows are B, A, C.
void SettingsPopup::Initialize(Model* model, PopupManager& popupManager) {
    Popup::Initialize(model, popupManager);
    // The rows are built once: a language change reloads the whole scene.
    engine::GameObject* container = _languageContainer.Get();
    if (container == nullptr || !_languageRowFactory) return;
    const Localization::Culture* current = Localization::CurrentCulture();
    const auto selected = LanguageItem::ClickedHandler::Bind(this, &SettingsPopup::OnLanguageSelected);
    if (current != nullptr) {
        LanguageItem& row = _languageRowFactory(*container);
        row.Initialize(selected, *current, false);
        _languageRows.emplace_back(&row);
    }
    for (const Localization::Culture* culture : Localization::AvailableCultures()) {
        // Compares addresses, so the current culture is left out only when the list holds that
        // same object.
        if (culture == current) continue;
        LanguageItem& row = _languageRowFactory(*container);
        row.Initialize(selected, *culture, true);
        _languageRows.emplace_back(&row);
    }
}

void SettingsPopup::Open(PopupRequestPtr request) {
    Popup::Open(std::move(request));
    UpdateContent();
    // Resets the tab on each opening, so a popup last left on the language tab starts on the
    // settings again.
    ToggleLanguageTab(false);
    Subscribe();
    UpdateSocialText();
}

void SettingsPopup::UpdateContent() {
    const Localization::Culture* current = Localization::CurrentCulture();
    SetText(_languageButtonText, current != nullptr ? current->NativeName() : nullptr);
    // With a single culture there is nothing to choose, so the button is hidden.
    SetActive(_languageButton, Localization::AvailableCultures().size() > 1);
    SetActive(_linkDeviceButton, static_cast<bool>(_actions.LinkDevice));
    SetActive(_otherGamesButton, static_cast<bool>(_actions.OtherGames));
    SetText(_gameVersionText, Localization::Format(Localization::Key("game_version"),
                                                   {Localization::Literal(KorGameConstants::VersionString())}));
    if (engine::Text* label = _playerIdLabel.Get()) {
        const bool hasKey = _user != nullptr && !_user->UserKey().empty();
        label->GetGameObject().SetActive(hasKey);
        if (hasKey)
            label->SetText(Localization::Format(Localization::Key("loading_screen.social_your_player_id"),
                                                {Localization::Literal(_user->UserKey())})
                               ->Translate());
    }
    // Everything above works without settings; the toggles need them and otherwise keep their
    // previous look.
    if (_settings == nullptr) return;
    UpdateToggle(_music, "music_on_off", _settings->MusicEnabled());
    UpdateToggle(_effects, "sfx_on_off", _settings->SoundEffectsEnabled());
    UpdateToggle(_notifications, "notifications_on_off", _settings->NotificationsEnabled());
}

// The on or off word is itself a localization key passed as the argument, so both parts are
// translated: music on gives "music_on_off" filled with "settings_on".
void SettingsPopup::UpdateToggle(const ToggleHandles& toggle, const char* key, bool on) {
    if (ToggleButton* button = toggle.Get())
        button->SetState(on, Localization::Format(Localization::Key(key),
                                                  {Localization::Key(on ? "settings_on" : "settings_off")}));
}

void SettingsPopup::UpdateSocialText() {
    if (_settings == nullptr) return;
    if (!_settings->SocialAuthenticationAllowed()) {
        SetText(_socialBodyText, Localization::Format(Localization::Key("login_text"),
                                                      {Localization::Literal(std::string(KorGameConstants::SocialServiceName))}));
    } else if (_socialSignIn == nullptr || _socialSignIn->HasConnectionFailure()) {
        SetText(_socialBodyText, Localization::Key("brightco.general_error"));
    } else {
        SetText(_socialBodyText, Localization::Format(Localization::Key("TEVO_LOGGED_IN_AS"),
                                                      {Localization::Literal(_socialSignIn->DisplayName())}));
    }
}

// The old state is destroyed by the assignment, so its handler is removed while it still exists.
// Subscribing again attaches the handler to the new state, but only if the popup was subscribed
// before.
void SettingsPopup::SetSocialSignIn(std::unique_ptr<ISocialSignInState> signIn) {
    const bool subscribed = _subscribed;
    if (subscribed) Unsubscribe();
    _socialSignIn = std::move(signIn);
    if (subscribed) Subscribe();
}

void SettingsPopup::ToggleLanguageTab(bool active) {
    if (FPSLimiter::IsAvailable()) {
        if (active) {
            FPSLimiter::Instance()->PushUnlimitedFPSRequest(this);
        } else {
            // Open and OnDestroy also get here when no request was pushed, so this relies on the
            // limiter accepting an unmatched pop.
            FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
        }
    }
    SetActive(_languageTab, active);
    SetActive(_settingsTab, !active);
    _selectingLanguage = active;
    SetText(_headerText, Localization::Key(active ? "settings_language" : "settings_title"));
}

void SettingsPopup::OnCloseClicked() {
    if (_selectingLanguage) {
        ToggleLanguageTab(false);
        return;
    }
    Popup::OnCloseClicked();
}

void SettingsPopup::OnMusicClicked() {
    if (_settings == nullptr) return;
    // The row is redrawn from the value read back afterwards, so it shows what the settings hold
    // rather than what was asked for.
    _settings->ToggleMusic(!_settings->MusicEnabled());
    PlayToggleClick();
    UpdateToggle(_music, "music_on_off", _settings->MusicEnabled());
}

void SettingsPopup::OnEffectsClicked() {
    if (_settings == nullptr) return;
    _settings->ToggleSoundEffects(!_settings->SoundEffectsEnabled());
    PlayToggleClick();
    UpdateToggle(_effects, "sfx_on_off", _settings->SoundEffectsEnabled());
}

void SettingsPopup::OnNotificationsClicked() {
    if (_settings == nullptr) return;
    _settings->ToggleNotifications(!_settings->NotificationsEnabled());
    PlayToggleClick();
    UpdateToggle(_notifications, "notifications_on_off", _settings->NotificationsEnabled());
}

void SettingsPopup::OnOtherGamesClicked() {
    if (_actions.OtherGames) _actions.OtherGames();
}

void SettingsPopup::OnLinkDeviceClicked() {
    if (_actions.LinkDevice) _actions.LinkDevice();
}

void SettingsPopup::OnLanguageSelected(const Localization::Culture& culture) {
    if (Manager() == nullptr) return;
    // The confirmation's action may come after this popup has gone with its scene.
    const engine::Handle<SettingsPopup> self(this);
    // Only the address is kept until the player answers, so the culture object must outlive the
    // confirmation.
    const Localization::Culture* chosen = &culture;
    auto request = std::make_shared<GenericPopupRequest>("language_confirm", false);
    request->SetDismissable(false)
        .SetTexts(Localization::Key("confirmspend.sure"), Localization::Key("title.switch_to_this_language"), nullptr)
        .SetGreenOkButton([self, chosen] {
            if (SettingsPopup* popup = self.Get()) popup->OnLanguageConfirmed(*chosen);
        })
        .SetRedCancelButton();
    Manager()->RequestPopup(std::move(request));
}

void SettingsPopup::OnLanguageConfirmed(const Localization::Culture& culture) {
    // The switch comes before the reload because the rebuilt scene takes its texts from the
    // language then in force. No member may be used after the reload.
    if (_settings != nullptr) _settings->SwitchLanguage(culture, true);
    // The reload destroys this view layer and forgets every popup request.
    if (_actions.ReloadGameScene) _actions.ReloadGameScene();
}

void SettingsPopup::LogOut() {
    if (_actions.LogOut) _actions.LogOut();
}

void SettingsPopup::CopyText() {
    if (_actions.CopyToClipboard) _actions.CopyToClipboard(_actions.UserName ? _actions.UserName() : std::string());
    SetActive(_copyTip, true);
    // Another click while the tip shows restarts the full time instead of adding to it.
    _copyTipSecondsLeft = CopyTipSeconds;
}

void SettingsPopup::Update() {
    if (_copyTipSecondsLeft <= 0) return;
    _copyTipSecondsLeft -= engine::Time::UnscaledDeltaTime();
    if (_copyTipSecondsLeft <= 0) SetActive(_copyTip, false);
}

// The flag keeps a repeated Open from adding the handlers twice. Without settings neither handler
// is added, the social one included.
void SettingsPopup::Subscribe() {
    if (_settings == nullptr || _subscribed) return;
    _settings->SettingChangedEvent.Add(Callback<void()>::Bind(this, &SettingsPopup::OnSettingChanged));
    if (_socialSignIn != nullptr) _socialSignIn->AddChangedHandler(Callback<void()>::Bind(this, &SettingsPopup::OnSocialSignInChanged));
    _subscribed = true;
}

// The callbacks are built anew, so removal depends on them comparing equal to those added with the
// same object and method. Both sources must still be the ones Subscribe used.
void SettingsPopup::Unsubscribe() {
    if (_settings == nullptr || !_subscribed) return;
    _settings->SettingChangedEvent.Remove(Callback<void()>::Bind(this, &SettingsPopup::OnSettingChanged));
    if (_socialSignIn != nullptr)
        _socialSignIn->RemoveChangedHandler(Callback<void()>::Bind(this, &SettingsPopup::OnSocialSignInChanged));
    _subscribed = false;
}

void SettingsPopup::Closed() {
    Unsubscribe();
    Popup::Closed();
}

void SettingsPopup::OnDestroy() {
    // Has to precede clearing _settings, since Unsubscribe returns early on null and would leave
    // the handlers attached. After Closed it does nothing.
    Unsubscribe();
    _settings = nullptr;
    _socialSignIn.reset();
    // The scene can go while the language tab is open, and the request is keyed by this object's
    // address.
    if (FPSLimiter::IsAvailable()) FPSLimiter::Instance()->PopUnlimitedFPSRequest(this);
    Popup::OnDestroy();
}

}  // namespace kor
