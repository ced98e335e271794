// Start-up settings (server hosts, keys, channel id, debug switches): "key=value" lines of the
// content asset "settings.properties" ('#' starts a comment line), each key overridable by the
// environment variable KOR5_ + the key in upper case with '.' as '_' (GameServer.Host ->
// KOR5_GAMESERVER_HOST), and each of both by a value set while running (SetOverride). The file is
// read on first use; the environment is looked up on every read.
// Safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static constexpr std::string_view AssetPath = "settings.properties";

    // The value of a key (environment first, then the file), nullopt when neither has it.
    static std::optional<std::string> Find(std::string_view key);
    static bool HasKey(std::string_view key);

    // Typed reads; a missing key or a value of the wrong form (logged as a warning) gives the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // "true"/"false" (any case) or "1"/"0".
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static int GetInt(std::string_view key, int defaultValue = 0);
    // The invariant number format ('.' decimal point) whatever the device's culture.
    static double GetDouble(std::string_view key, double defaultValue = 0.0);

    // Reads the settings asset again (the content folder may have been changed).
    static void Reload();
    // Replaces the file's values with those of `text` (tests; the environment still overrides).
    static void LoadFromText(std::string_view text);

    // A value set while the game runs (a play script's setting step, tests), which wins over the
    // environment and the file until it is cleared; an empty value is a value.
    static void SetOverride(std::string_view key, std::string_view value);
    static void ClearOverride(std::string_view key);
    static void ClearOverrides();

    // "GameServer.Host" -> "KOR5_GAMESERVER_HOST".
    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
