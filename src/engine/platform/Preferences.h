// Key-value preferences of the player (whole numbers, floats and texts), kept in one file of the
// data folder. The file is read on first use; changes stay in memory until Save, which replaces the
// file in one step (a temporary file, flushed to disk, then renamed over the old one), so a crash or a
// full disk leaves the previous file whole. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class FileSystem;

class Preferences {
public:
    // Where the preferences live; the application sets it at start (tests use a temporary folder).
    // Forgets what was loaded, unsaved changes included; the new file is read on next use.
    // `fileSystem` is not owned and must outlive its use here.
    static void SetStorageFile(std::string file, FileSystem& fileSystem);
    static void SetStorageFile(std::string file);  // on the device's own file system
    static const std::string& StorageFile();

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // The stored value, or the default when the key is missing or holds another type.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file when something changed since the last load or save. False (and logged) when
    // the file could not be written or no storage file was set; the changes then stay unsaved.
    static bool Save();
};

}  // namespace engine
