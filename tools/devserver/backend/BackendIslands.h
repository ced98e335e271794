// The island files of the game's backend server, in tables of their own ("backend_island_*") of the
// backend's database: each player's latest islands file (uploaded through a one-time upload address
// asked for with the upload data "Type" = "IslandsData"), downloaded by its random name, and the
// answer of "IslandVisitingPullMetadata" for another player: the file form (its download address,
// the player's name and like count). For tests and scripts a player's answer can be set as it
// should come (the inline payload or a broken one), and a player's file can be set to any text.
// Called under the server's lock; every value is a bound parameter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/backend/BackendStore.h"
#include "devserver/storage/SqliteDatabase.h"

namespace kor::devserver {

class BackendIslands {
public:
    static constexpr std::string_view UploadType = "IslandsData";
    static constexpr std::string_view PullEventKey = "IslandVisitingPullMetadata";

    // How many players like a player (by the game's user id).
    using LikesOf = std::function<int(std::string_view userId)>;

    BackendIslands(SqliteDatabase& database, BackendStore& store);

    // Whether an upload-address request asks for an islands file.
    static bool IsIslandsUpload(const nlohmann::json& request);
    // The slot metadata that marks an upload as an islands file.
    static std::string SlotMetadata();
    static bool IsIslandsSlot(std::string_view slotMetadata);
    // The player's islands file is now `text` (the earlier one is gone).
    void StoreIslandsFile(std::int64_t playerKey, std::string_view text);
    std::optional<std::string> IslandsFile(std::string_view fileId);
    // Island uploads stored since the server started.
    int StoredIslandUploads() const { return _storedUploads; }

    // The reply of an island event, or none for an event that is not one of them. `downloadPrefix`
    // is what a file's name is appended to for its download address.
    std::optional<nlohmann::json> HandleEvent(const std::string& eventKey, const nlohmann::json& request,
                                              const std::string& downloadPrefix, const LikesOf& likesOf);

    // Control: the player's pull answers this "IslandsData" object as it is (none: the file form
    // again); false for an unknown player.
    bool SetIslandsReply(std::string_view userId, const std::optional<nlohmann::json>& islandsData);
    // Control: the player's file holds this text; false for an unknown player.
    bool SetIslandsFile(std::string_view userId, std::string_view text);
    // The player's current file text.
    std::optional<std::string> IslandsFileOf(std::string_view userId);
    // A pull of the player's islands has something to answer: a file uploaded or a scripted reply.
    bool HasIslandsOf(std::string_view userId);

private:
    std::optional<BackendStore::Player> PlayerByUserId(std::string_view userId);

    SqliteDatabase& _database;  // not owned
    BackendStore& _store;       // not owned
    int _storedUploads = 0;
};

}  // namespace kor::devserver
