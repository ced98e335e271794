// The player's device settings: music, sound effects, notifications, the two sign-in permissions and
// the language. Built by the device on its "Settings" dictionary; read there when built and written
// back only when the model serialises. Every change goes through a toggle or SwitchLanguage, which
// fire SettingChangedEvent; the language also switches the translations and the publisher server's
// language code.
#pragma once

#include <functional>

#include <string>
#include <string_view>

#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "localization/Localization.h"

namespace kor {

using SettingChangedEventHandler = Callback<void()>;

class Settings {
public:
    static constexpr std::string_view MusicEnabledKey = "MusicEnabled";
    static constexpr std::string_view SoundEffectsEnabledKey = "SoundEffectsEnabled";
    static constexpr std::string_view NotificationsEnabledKey = "NotificationsEnabled";
    static constexpr std::string_view AuthenticationAllowedKey = "AuthenticationAllowed";
    static constexpr std::string_view SocialAuthenticationAllowedKey = "SocialAuthenticationAllowed";
    static constexpr std::string_view CultureIdentifierKey = "CultureIdentifier";

    // Reads the stored settings and switches the translations to the stored language (an unknown one
    // is reported and replaced by the system's default culture).
    explicit Settings(StorageDictionary storage);
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // The identifier of the available culture that best matches the device's languages.
    static std::string DefaultLanguage();

    bool MusicEnabled() const { return _musicEnabled; }
    bool SoundEffectsEnabled() const { return _soundEffectsEnabled; }
    bool NotificationsEnabled() const { return _notificationsEnabled; }
    bool AuthenticationAllowed() const { return _authenticationAllowed; }
    bool SocialAuthenticationAllowed() const { return _socialAuthenticationAllowed; }
    const std::string& CultureIdentifier() const { return _cultureIdentifier; }

    // The first available culture with that identifier; nothing when none has it.
    void SwitchLanguage(std::string_view cultureIdentifier, bool logAnalytics);
    // Nothing when the culture is already current or not available.
    void SwitchLanguage(const Localization::Culture& newCulture, bool logAnalytics);

    // Each does nothing when the value is already `on`; otherwise sets it and fires
    // SettingChangedEvent, then reports to analytics (all but authentication).
    void ToggleMusic(bool on);
    void ToggleSoundEffects(bool on);
    void ToggleNotifications(bool on);
    void ToggleAuthenticationAllowed(bool on);
    // Allowing social sign-in also allows sign-in (with its own SettingChangedEvent); withdrawing it
    // leaves the sign-in permission as it is.
    void ToggleSocialAuthenticationAllowed(bool on);

    void Serialize() const;

    Event<void()> SettingChangedEvent;

    // Told the culture identifier whenever a settings object reads or switches the language (the
    // composition root hands it to the publisher's server, whose texts follow the game's language).
    // Process-wide; empty by default.
    using LanguageListener = std::function<void(std::string_view cultureIdentifier)>;
    static void SetLanguageListener(LanguageListener listener);

private:
    static void NotifyLanguage(std::string_view cultureIdentifier);

    StorageDictionary _storage;
    bool _musicEnabled;
    bool _soundEffectsEnabled;
    bool _notificationsEnabled;
    bool _authenticationAllowed;
    bool _socialAuthenticationAllowed;
    std::string _cultureIdentifier;
};

}  // namespace kor
