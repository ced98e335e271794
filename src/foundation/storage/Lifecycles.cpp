/*
 * Maps a storage lifecycle and a player name to a folder below the data folder. Player names are
 * percent-escaped first, so that each becomes a single folder name and cannot lead elsewhere in
 * the tree. The game's folder lies inside the player's.
 */
#include "foundation/storage/Lifecycles.h"

#include "engine/core/Application.h"
#include "engine/platform/FileSystem.h"

namespace kor {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out.push_back('%');
    // High half first: '/' is 0x2F and becomes "%2F".
    out.push_back(hex[c >> 4]);
    out.push_back(hex[c & 0x0F]);
}

}  // namespace

std::string Lifecycles::SafeFileName(std::string_view player) {
    if (player.empty()) return std::string(DefaultPlayer);
    // "." and ".." have a special meaning in paths, so a name of dots alone is escaped too: ".."
    // becomes "%2E%2E".
    bool onlyDots = player.find_first_not_of('.') == std::string_view::npos;
    std::string name;
    name.reserve(player.size() + 8);
    for (char ch : player) {
        auto c = static_cast<unsigned char>(ch);
        // The percent sign is itself escaped, which keeps "a/b" ("a%2Fb") apart from a player
        // literally named "a%2Fb" ("a%252Fb").
        if (Unreserved(c) && !onlyDots)
            name.push_back(ch);
        else
            AppendEscaped(name, c);
    }
    return name;
}

std::optional<std::string> Lifecycles::GetPath(StorageLifecycle lifecycle, std::string_view player) {
    return GetPath(lifecycle, player, engine::Application::PersistentDataPath().string());
}

std::optional<std::string> Lifecycles::GetPath(StorageLifecycle lifecycle, std::string_view player,
                                               std::string_view dataFolder) {
    using engine::FileSystem;
    std::string relative;
    switch (lifecycle) {
        // Session data has no folder, so callers must handle an empty result.
        case StorageLifecycle::Session: return std::nullopt;
        case StorageLifecycle::Forever: relative = RootFolder; break;
        case StorageLifecycle::Purchases: relative = FileSystem::Combine(RootFolder, PurchasesFolder); break;
        case StorageLifecycle::Player: relative = FileSystem::Combine(RootFolder, SafeFileName(player)); break;
        case StorageLifecycle::Game:
            relative = FileSystem::Combine(FileSystem::Combine(RootFolder, SafeFileName(player)), GameFolder);
            break;
    }
    return FileSystem::Combine(dataFolder, relative);
}

}  // namespace kor
