// What belongs to this device rather than to one game: the player (User), the settings, a count of
// the platform's low-memory warnings, and the version of the game that first ran on the current game
// root. Built by the model on the device root of the save tree; written back when the model serialises.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "foundation/storage/KorGameVersion.h"
#include "device/Settings.h"
#include "foundation/storage/StorageDictionary.h"
#include "device/User.h"

namespace kor {

class Device {
public:
    static constexpr std::string_view UserStorageKey = "Device";
    static constexpr std::string_view SettingsStorageKey = "Settings";
    static constexpr std::string_view NumberOfLowMemoryWarningsKey = "NumberOfLowMemoryWarnings";
    // Kept in the game root, so a new game starts its own first version.
    static constexpr std::string_view FirstVersionKey = "FirstVersion";

    // `storage` is the device root. Reads "FirstVersion" from the game root, or stores the current
    // version there at once; then listens to the platform's low-memory notifications.
    explicit Device(StorageDictionary storage);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    kor::User& User() { return *_user; }
    const kor::User& User() const { return *_user; }
    kor::Settings& Settings() { return *_settings; }
    const kor::Settings& Settings() const { return *_settings; }
    std::int32_t NumberOfLowMemoryWarnings() const { return _numberOfLowMemoryWarnings; }
    const KorGameVersion& FirstVersion() const { return _firstVersion; }

    void Serialize() const;
    // Stops listening to low-memory notifications; calling it again does nothing.
    void Release();

private:
    class LowMemoryListener;

    void OnLowMemory() { ++_numberOfLowMemoryWarnings; }

    StorageDictionary _storage;
    std::unique_ptr<kor::User> _user;
    std::unique_ptr<kor::Settings> _settings;
    std::int32_t _numberOfLowMemoryWarnings;
    KorGameVersion _firstVersion;
    // The scene object that hears the notification for this plain object (engine-owned).
    engine::Handle<LowMemoryListener> _lowMemoryListener;
};

}  // namespace kor
