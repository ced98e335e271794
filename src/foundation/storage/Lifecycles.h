// The folders of the storage lifecycles inside the persistent data folder: "Storage" for data kept
// for ever, "Storage/P" for purchases, "Storage/<player>" for one player's account data and
// "Storage/<player>/Game" for that player's game; a session keeps nothing on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kor {

enum class StorageLifecycle { Forever = 0, Player = 1, Game = 2, Session = 3, Purchases = 4 };

class Lifecycles {
public:
    static constexpr std::string_view RootFolder = "Storage";
    static constexpr std::string_view GameFolder = "Game";
    static constexpr std::string_view PurchasesFolder = "P";
    static constexpr std::string_view DefaultPlayer = "Player";

    // The lifecycle's folder in the persistent data folder; nothing for Session.
    static std::optional<std::string> GetPath(StorageLifecycle lifecycle, std::string_view player);
    // The same below a given data folder.
    static std::optional<std::string> GetPath(StorageLifecycle lifecycle, std::string_view player,
                                              std::string_view dataFolder);

    // A player or account name as one safe path component: URL-escaped (letters, digits and "-_.~"
    // stay, every other byte becomes %XX, so "/", "\" and control characters cannot pass), a name of
    // dots alone is escaped entirely ("." and ".." never reach the file system), and an empty name
    // becomes DefaultPlayer (it would otherwise be the "Storage" folder itself).
    static std::string SafeFileName(std::string_view player);
};

}  // namespace kor
