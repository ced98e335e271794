/*
 * Restores the settings from storage, applies the stored language and passes later changes on. A
 * toggle updates its field first and then fires the event, so handlers read the new value. A
 * language change also sets the global current culture and informs one process-wide listener.
 * Changes stay in memory until Serialize writes them under the keys the constructor reads.
 */
#include "device/Settings.h"

#include "engine/core/Log.h"
#include "analytics/Analytics.h"

namespace kor {

// On a first start, music, sound effects and notifications are on, while both sign-in permissions
// stay off until granted.
Settings::Settings(StorageDictionary storage)
    : _storage(std::move(storage)),
      _musicEnabled(_storage.Get<bool>(MusicEnabledKey, true)),
      _soundEffectsEnabled(_storage.Get<bool>(SoundEffectsEnabledKey, true)),
      _notificationsEnabled(_storage.Get<bool>(NotificationsEnabledKey, true)),
      _authenticationAllowed(_storage.Get<bool>(AuthenticationAllowedKey, false)),
      _socialAuthenticationAllowed(_storage.Get<bool>(SocialAuthenticationAllowedKey, false)) {
    // Serves both as the fallback for a missing entry and as the replacement for an unknown one.
    const std::string defaultLanguage = DefaultLanguage();
    std::string identifier = _storage.Get<std::string>(CultureIdentifierKey, defaultLanguage);
    // Information, not an error: every error is reported to the web service, and this runs at
    // every start.
    engine::Log::Info("\u5F53\u524D\u8BED\u8A00:" + identifier);
    // The listener is told here because SwitchLanguage stays silent when the stored culture is
    // already the current one.
    NotifyLanguage(identifier);
    if (!Localization::ContainsCulture(identifier)) {
        engine::Log::Error("Deserialized invalid CultureIdentifier: " + identifier + ". The identifier '" +
                           defaultLanguage + "' will be used instead.");
        identifier = defaultLanguage;
    }
    // Set directly for the same reason: SwitchLanguage returns before assigning the field if the
    // culture is already current.
    _cultureIdentifier = identifier;
    // Restoring a stored choice is not a player's change, so it is not reported to analytics.
    SwitchLanguage(identifier, false);
}

std::string Settings::DefaultLanguage() { return Localization::GetSystemDefaultCulture().Identifier(); }

void Settings::SwitchLanguage(std::string_view cultureIdentifier, bool logAnalytics) {
    for (const Localization::Culture* culture : Localization::AvailableCultures()) {
        // The match is exact; an identifier without a match leaves the language and all listeners
        // untouched.
        if (culture->Identifier() == cultureIdentifier) {
            SwitchLanguage(*culture, logAnalytics);
            return;
        }
    }
}

void Settings::SwitchLanguage(const Localization::Culture& newCulture, bool logAnalytics) {
    // Cultures are compared by address, so newCulture should be one of the objects that
    // Localization itself holds.
    if (Localization::CurrentCulture() == &newCulture || !Localization::ContainsCulture(&newCulture)) return;
    // The culture and the identifier are both updated before anyone is told, so listeners that
    // look up texts get the new language.
    Localization::SetCurrentCulture(&newCulture);
    _cultureIdentifier = newCulture.Identifier();
    NotifyLanguage(_cultureIdentifier);
    SettingChangedEvent.Invoke();
    if (logAnalytics) Analytics::SettingsLanguageChanged(_cultureIdentifier);
}

void Settings::ToggleMusic(bool on) {
    // An unchanged value returns early, so setting a toggle to its current state causes no event
    // and no analytics entry.
    if (_musicEnabled == on) return;
    _musicEnabled = on;
    SettingChangedEvent.Invoke();
    Analytics::SettingsMusicChanged(on);
}

void Settings::ToggleSoundEffects(bool on) {
    if (_soundEffectsEnabled == on) return;
    _soundEffectsEnabled = on;
    SettingChangedEvent.Invoke();
    Analytics::SettingsSFXChanged(on);
}

void Settings::ToggleNotifications(bool on) {
    if (_notificationsEnabled == on) return;
    _notificationsEnabled = on;
    SettingChangedEvent.Invoke();
    Analytics::SetNotificationsEnabled(on);
}

void Settings::ToggleAuthenticationAllowed(bool on) {
    if (_authenticationAllowed == on) return;
    _authenticationAllowed = on;
    SettingChangedEvent.Invoke();
}

void Settings::ToggleSocialAuthenticationAllowed(bool on) {
    if (_socialAuthenticationAllowed == on) return;
    // Social sign-in needs sign-in; withdrawing social sign-in must not grant it.
    if (on && !_authenticationAllowed) {
        _authenticationAllowed = true;
        SettingChangedEvent.Invoke();
    }
    _socialAuthenticationAllowed = on;
    // Here the analytics report goes out before the event, unlike in the other reporting toggles.
    Analytics::SocialAuthenticationChanged(on);
    SettingChangedEvent.Invoke();
}

void Settings::Serialize() const {
    _storage.Set(MusicEnabledKey, _musicEnabled);
    _storage.Set(SoundEffectsEnabledKey, _soundEffectsEnabled);
    _storage.Set(NotificationsEnabledKey, _notificationsEnabled);
    _storage.Set(AuthenticationAllowedKey, _authenticationAllowed);
    _storage.Set(SocialAuthenticationAllowedKey, _socialAuthenticationAllowed);
    _storage.Set(CultureIdentifierKey, _cultureIdentifier);
}

namespace {
Settings::LanguageListener& LanguageListenerSlot() {
    // Created on first use, so a listener can be set during static initialisation, before any
    // Settings exists.
    static Settings::LanguageListener listener;
    return listener;
}
}  // namespace

// Replaces the previous listener; an empty function removes it.
void Settings::SetLanguageListener(LanguageListener listener) { LanguageListenerSlot() = std::move(listener); }

void Settings::NotifyLanguage(std::string_view cultureIdentifier) {
    // Calling an empty std::function would throw, hence the test. The listener gets a view and
    // must copy the text to keep it.
    if (const LanguageListener& listener = LanguageListenerSlot()) listener(cultureIdentifier);
}

}  // namespace kor
