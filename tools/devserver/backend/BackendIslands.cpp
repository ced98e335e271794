/*
 * Stores one islands text per player and answers pulls of it with either a download address or a
 * scripted reply. An upload is recognised twice by the same "Type" mark, first in the request for
 * an address and later in the slot's metadata, before its text is stored under a fresh random
 * name. A pull looks for the scripted reply first and for the file second. The control methods
 * write the same tables that the pull reads, so their effect shows at the next pull.
 */
#include "devserver/backend/BackendIslands.h"

#include "devserver/publisher/PublisherStore.h"

namespace kor::devserver {
namespace {

using Json = nlohmann::json;

constexpr std::string_view Component = "backend-islands";

// The player key is the primary key of both tables, so a player has at most one file and one
// scripted reply, and the upserts below replace them. file_id is unique because a download finds
// its file by that name alone.
const std::vector<std::string>& SchemaSteps() {
    static const std::vector<std::string> steps = {
        "CREATE TABLE backend_island_files ("
        "  player_key INTEGER PRIMARY KEY REFERENCES backend_players (player_key),"
        "  file_id TEXT NOT NULL UNIQUE,"
        "  text TEXT NOT NULL);"
        // A pull answer set by the control API, as JSON text.
        "CREATE TABLE backend_island_replies ("
        "  player_key INTEGER PRIMARY KEY REFERENCES backend_players (player_key),"
        "  reply TEXT NOT NULL);",
    };
    return steps;
}

Json ErrorReply(Json errors) { return Json{{"@class", ".ErrorResponse"}, {"error", std::move(errors)}}; }
Json Reply(Json scriptData) { return Json{{"@class", ".LogEventResponse"}, {"scriptData", std::move(scriptData)}}; }

}  // namespace

BackendIslands::BackendIslands(SqliteDatabase& database, BackendStore& store) : _database(database), _store(store) {
    _database.Migrate(Component, SchemaSteps());
}

// A request without an uploadData object is simply not an islands upload. The checks run in this
// order because value() throws on JSON that is not an object.
bool BackendIslands::IsIslandsUpload(const Json& request) {
    return request.contains("uploadData") && request["uploadData"].is_object() &&
           request["uploadData"].value("Type", "") == UploadType;
}

// Gives {"Type":"IslandsData"}, the form that IsIslandsSlot reads back; the two must change
// together.
std::string BackendIslands::SlotMetadata() { return Json{{"Type", UploadType}}.dump(); }

// Text that is not JSON parses to a discarded value, which is not an object, so other metadata
// gives false and no exception.
bool BackendIslands::IsIslandsSlot(std::string_view slotMetadata) {
    const Json metadata = Json::parse(slotMetadata, nullptr, false);
    return metadata.is_object() && metadata.value("Type", "") == UploadType;
}

std::optional<BackendStore::Player> BackendIslands::PlayerByUserId(std::string_view userId) {
    SqliteStatement row = _database.Prepare("SELECT player_id FROM backend_players WHERE user_id = ?1");
    row.Bind(1, userId);
    if (!row.Step()) return std::nullopt;
    return _store.FindPlayer(row.Text(0));
}

// Replaces name and text in one statement, so a name never leads to another upload's text.
void BackendIslands::StoreIslandsFile(std::int64_t playerKey, std::string_view text) {
    // A new name for every upload: an address handed out earlier ends with the file it named.
    _database
        .Prepare("INSERT INTO backend_island_files (player_key, file_id, text) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (player_key) DO UPDATE SET file_id = excluded.file_id, text = excluded.text")
        .Bind(1, playerKey)
        .Bind(2, PublisherStore::RandomHex(16))
        .Bind(3, text)
        .Run();
    ++_storedUploads;
}

// The name is all that is asked for: there is no player check, and a name replaced by a later
// upload finds nothing.
std::optional<std::string> BackendIslands::IslandsFile(std::string_view fileId) {
    SqliteStatement row = _database.Prepare("SELECT text FROM backend_island_files WHERE file_id = ?1");
    row.Bind(1, fileId);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

std::optional<std::string> BackendIslands::IslandsFileOf(std::string_view userId) {
    const std::optional<BackendStore::Player> player = PlayerByUserId(userId);
    if (!player) return std::nullopt;
    SqliteStatement row = _database.Prepare("SELECT text FROM backend_island_files WHERE player_key = ?1");
    row.Bind(1, player->key);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

// One row from either table is enough, so a single step answers. The order of sources does not
// matter here as it does in HandleEvent.
bool BackendIslands::HasIslandsOf(std::string_view userId) {
    const std::optional<BackendStore::Player> player = PlayerByUserId(userId);
    if (!player) return false;
    SqliteStatement row = _database.Prepare(
        "SELECT 1 FROM backend_island_files WHERE player_key = ?1 "
        "UNION ALL SELECT 1 FROM backend_island_replies WHERE player_key = ?1");
    row.Bind(1, player->key);
    return row.Step();
}

// An unknown owner and an owner without islands give different errors, "UNKNOWN" under UserId and
// "NOT_FOUND" under IslandsData.
std::optional<Json> BackendIslands::HandleEvent(const std::string& eventKey, const Json& request,
                                                const std::string& downloadPrefix, const LikesOf& likesOf) {
    if (eventKey != PullEventKey) return std::nullopt;
    const std::string userId = request.contains("UserId") && request["UserId"].is_string() ? request["UserId"].get<std::string>() : "";
    const std::optional<BackendStore::Player> owner = PlayerByUserId(userId);
    if (!owner) return ErrorReply({{"UserId", "UNKNOWN"}});
    SqliteStatement reply = _database.Prepare("SELECT reply FROM backend_island_replies WHERE player_key = ?1");
    reply.Bind(1, owner->key);
    // A scripted reply hides the uploaded file and goes out as stored, without the name or like
    // count being filled in.
    if (reply.Step()) return Reply({{"IslandsData", Json::parse(reply.Text(0), nullptr, false)}});
    SqliteStatement file = _database.Prepare("SELECT file_id FROM backend_island_files WHERE player_key = ?1");
    file.Bind(1, owner->key);
    if (!file.Step()) return ErrorReply({{"IslandsData", "NOT_FOUND"}});
    // The prefix is joined to the name as it is, so it must end with its own separator. Without a
    // likes function the count is 0.
    return Reply({{"IslandsData",
                   {{"DownloadUrl", downloadPrefix + file.Text(0)},
                    {"DisplayName", owner->displayName},
                    {"Likes", likesOf ? likesOf(owner->userId) : 0}}}});
}

// The uploaded file is not touched, so clearing the reply brings the file form back.
bool BackendIslands::SetIslandsReply(std::string_view userId, const std::optional<Json>& islandsData) {
    const std::optional<BackendStore::Player> player = PlayerByUserId(userId);
    if (!player) return false;
    if (!islandsData) {
        // Clearing a reply that was never set deletes no row and still returns true; false is kept
        // for an unknown player.
        _database.Prepare("DELETE FROM backend_island_replies WHERE player_key = ?1").Bind(1, player->key).Run();
        return true;
    }
    _database
        .Prepare("INSERT INTO backend_island_replies (player_key, reply) VALUES (?1, ?2) "
                 "ON CONFLICT (player_key) DO UPDATE SET reply = excluded.reply")
        .Bind(1, player->key)
        .Bind(2, islandsData->dump())
        .Run();
    return true;
}

// Goes through StoreIslandsFile, so the file also gets a new name and earlier addresses stop
// working. The counter rises by one there and is lowered again here, leaving it unchanged.
bool BackendIslands::SetIslandsFile(std::string_view userId, std::string_view text) {
    const std::optional<BackendStore::Player> player = PlayerByUserId(userId);
    if (!player) return false;
    StoreIslandsFile(player->key, text);
    --_storedUploads;  // not an upload of the game's
    return true;
}

}  // namespace kor::devserver
