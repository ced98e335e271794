// Read-only game assets (texts and binary data) looked up by resource path inside the content folder.
// A path names an asset relative to that folder, with or without its extension ("settings" finds
// "settings.properties"); a missing asset is no asset (nullopt), never an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    // Extensions tried, in this order, after the path as given.
    static constexpr std::string_view Extensions[] = {".txt", ".bytes", ".properties", ".json"};

    // The text of an asset (a leading UTF-8 byte-order mark removed).
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // The file an asset path resolves to; nullopt when missing or refused.
    static std::optional<std::filesystem::path> Find(std::string_view path);

    // The content folder: set here, else the environment variable KOR5_CONTENT_DIR, else the folder
    // the build was configured with. An empty path returns to the default. Safe from any thread.
    static void SetContentRoot(std::filesystem::path root);
    static std::filesystem::path ContentRoot();

    // Asset paths stay inside the content folder: empty, absolute and ".." paths are refused.
    static bool IsValidPath(std::string_view path);
};

}  // namespace engine
