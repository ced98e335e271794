/*
 * Answers the friends, gift and like events by reading and writing rows keyed by an ordered pair
 * of players. HandleEvent picks the branch by event name, finds the other player through PlayerBy,
 * checks the stored state, changes it, and builds its answer from what the tables then hold. A
 * relation is stored as two rows, one per direction, so the branches that change it write or
 * delete both sides. Record turns a pair into the JSON the viewer sees, and the same function,
 * with the two players swapped, makes the pushed message. Pushes come after the writes they
 * report.
 */
#include "devserver/backend/BackendFriends.h"

#include <algorithm>

namespace kor::devserver {
namespace {

using Json = nlohmann::json;

constexpr std::string_view Component = "backend-friends";

// Every table here is keyed by (from_key, to_key), so A to B and B to A are separate rows. The
// upserts and INSERT OR IGNORE below depend on those primary keys to meet an existing row. The
// literals have no comma between them, so they join into a single step that creates all the
// tables.
const std::vector<std::string>& SchemaSteps() {
    static const std::vector<std::string> steps = {
        "CREATE TABLE backend_friend_relations ("
        "  from_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  to_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  status TEXT NOT NULL,"
        "  PRIMARY KEY (from_key, to_key));"
        // A gift from one player waiting for the other, and when the sender may send again.
        "CREATE TABLE backend_friend_gifts ("
        "  from_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  to_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  currencies TEXT NOT NULL,"
        "  PRIMARY KEY (from_key, to_key));"
        "CREATE TABLE backend_friend_gift_cooldowns ("
        "  from_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  to_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  until_ms INTEGER NOT NULL,"
        "  PRIMARY KEY (from_key, to_key));"
        "CREATE TABLE backend_likes ("
        "  from_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  to_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  PRIMARY KEY (from_key, to_key));",
    };
    return steps;
}

// The errors object maps the request field or subject at fault to a code, as in {"FriendCode":
// "UNKNOWN"}.
Json ErrorReply(Json errors) { return Json{{"@class", ".ErrorResponse"}, {"error", std::move(errors)}}; }
Json Reply(Json scriptData) { return Json{{"@class", ".LogEventResponse"}, {"scriptData", std::move(scriptData)}}; }

}  // namespace

// The database, store and leaderboards are kept as references, so they must outlive this object.
// The tables are set up here because every other method queries them without checking that they
// exist.
BackendFriends::BackendFriends(SqliteDatabase& database, BackendStore& store, BackendLeaderboards& leaderboards)
    : _database(database), _store(store), _leaderboards(leaderboards) {
    _database.Migrate(Component, SchemaSteps());
}

// Any column name other than "friend_code" selects by user_id, so a misspelt name does not fail
// but searches the wrong column. The query yields only the player id; the full record comes from
// the store.
std::optional<BackendStore::Player> BackendFriends::PlayerBy(std::string_view column, std::string_view value) {
    // The column is one of two fixed names, never outside input.
    const std::string sql = std::string("SELECT player_id FROM backend_players WHERE ") +
                            (column == "friend_code" ? "friend_code" : "user_id") + " = ?1";
    SqliteStatement row = _database.Prepare(sql);
    row.Bind(1, value);
    if (!row.Step()) return std::nullopt;
    return _store.FindPlayer(row.Text(0));
}

// The answer depends on the direction: after A asks B, StatusOf(A, B) is "Sent" and StatusOf(B, A)
// is "Received". No row gives an empty optional, which compares unequal to every status text.
std::optional<std::string> BackendFriends::StatusOf(std::int64_t from, std::int64_t to) {
    SqliteStatement row = _database.Prepare("SELECT status FROM backend_friend_relations WHERE from_key = ?1 AND to_key = ?2");
    row.Bind(1, from).Bind(2, to);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

// Writes one direction only, adding the row or replacing its status. Callers must make a second
// call with the keys swapped, or the two players see different relations.
void BackendFriends::SetStatus(std::int64_t from, std::int64_t to, std::string_view status) {
    _database
        .Prepare("INSERT INTO backend_friend_relations (from_key, to_key, status) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (from_key, to_key) DO UPDATE SET status = excluded.status")
        .Bind(1, from)
        .Bind(2, to)
        .Bind(3, status)
        .Run();
}

// The order of a and b does not matter, since the WHERE clause matches both directions. The
// deletes share one transaction so that a relation does not go while its gift or cooldown stays.
// Likes are left alone, as they do not depend on friendship.
void BackendFriends::RemoveRelation(std::int64_t a, std::int64_t b) {
    SqliteTransaction transaction(_database);
    for (const char* table : {"backend_friend_relations", "backend_friend_gifts", "backend_friend_gift_cooldowns"}) {
        // A table name cannot be a bound parameter, so it is joined into the SQL; it comes from
        // the fixed list above.
        _database
            .Prepare(std::string("DELETE FROM ") + table +
                     " WHERE (from_key = ?1 AND to_key = ?2) OR (from_key = ?2 AND to_key = ?1)")
            .Bind(1, a)
            .Bind(2, b)
            .Run();
    }
    transaction.Commit();
}

// A level of 0 or less counts as not known and falls through to the next source. With a save at
// level 0 and a post at level 7 the answer is 7; with neither it is 1. The caller passes the post
// in because Record also needs it for the score.
std::int64_t BackendFriends::LevelOf(std::int64_t playerKey, const std::optional<BackendLeaderboards::Post>& post) {
    const std::optional<BackendStore::CloudSave> save = _store.CloudSaveOf(playerKey);
    if (save && save->playerLevel > 0) return save->playerLevel;
    return post && post->level > 0 ? post->level : 1;
}

// Counts the likes pointing at the player, not those the player gave. An unknown user id joins to
// no row and gives 0, the same as a player without likes.
int BackendFriends::LikesOf(std::string_view userId) {
    SqliteStatement row = _database.Prepare(
        "SELECT COUNT(*) FROM backend_likes JOIN backend_players ON backend_players.player_key = backend_likes.to_key "
        "WHERE backend_players.user_id = ?1");
    row.Bind(1, userId);
    return row.Step() ? static_cast<int>(row.Int(0)) : 0;
}

int BackendFriends::LikeCount() {
    SqliteStatement row = _database.Prepare("SELECT COUNT(*) FROM backend_likes");
    return row.Step() ? static_cast<int>(row.Int(0)) : 0;
}

// Reads the stored gift and cooldown on each call, so a record built after a write shows its
// effect. The status is taken from the caller and not looked up, which lets it carry values that
// are not stored, such as "Suggested" and "Declined".
Json BackendFriends::Record(const BackendStore::Player& viewer, const BackendStore::Player& other, std::string_view status,
                            std::int64_t nowMillis) {
    SqliteStatement gift = _database.Prepare("SELECT 1 FROM backend_friend_gifts WHERE from_key = ?1 AND to_key = ?2");
    // The two lookups run in opposite directions: a gift to receive goes from other to viewer,
    // while the cooldown belongs to what viewer sends to other.
    gift.Bind(1, other.key).Bind(2, viewer.key);
    const bool canReceive = gift.Step();
    SqliteStatement cooldown =
        _database.Prepare("SELECT until_ms FROM backend_friend_gift_cooldowns WHERE from_key = ?1 AND to_key = ?2");
    cooldown.Bind(1, viewer.key).Bind(2, other.key);
    // An expired cooldown row stays in the table, so the difference is held at 0. With until_ms
    // 5000, a call at 2000 leaves 3000 and a call at 6000 leaves 0.
    const std::int64_t remaining = cooldown.Step() ? std::max<std::int64_t>(cooldown.Int(0) - nowMillis, 0) : 0;
    const bool accepted = status == "Accepted";
    const std::optional<BackendLeaderboards::Post> post = _leaderboards.PostOf(other.key);
    return Json{{"UserId", other.userId},
                {"DisplayName", other.displayName},
                {"FriendCode", other.friendCode},
                {"PlayerLevel", LevelOf(other.key, post)},
                {"LeaderboardScore", post ? post->score : 0},
                {"Status", status},
                {"CanVisit", accepted},
                {"CanVisitWithUploadables", false},
                {"CanReceiveGift", canReceive},
                {"CanSendGift", accepted && remaining == 0},
                {"RemainingCooldown", static_cast<double>(remaining)}};
}

// The caller's player is always the acting side, and nowMillis is the one clock for all cooldown
// sums in the call. Refusals come back as an error reply, while an empty optional means only that
// the event name belongs to someone else.
std::optional<Json> BackendFriends::HandleEvent(const std::string& eventKey, const Json& request,
                                                const BackendStore::Player& player, std::int64_t nowMillis,
                                                const Push& push) {
    // A missing or non-string field becomes an empty string, which is then looked up like any
    // other value. The contains test must come first, because reading an absent key of a const
    // JSON object is undefined.
    auto text = [&request](const char* key) {
        return request.contains(key) && request[key].is_string() ? request[key].get<std::string>() : std::string();
    };
    if (eventKey == "FriendsGetFriendsList") {
        Json list = Json::array();
        SqliteStatement rows = _database.Prepare(
            "SELECT backend_players.player_id, status FROM backend_friend_relations "
            "JOIN backend_players ON backend_players.player_key = backend_friend_relations.to_key "
            "WHERE from_key = ?1 ORDER BY to_key");
        rows.Bind(1, player.key);
        // All rows are read out before the first record is built, since Record runs several
        // queries of its own on the same database.
        std::vector<std::pair<std::string, std::string>> found;
        while (rows.Step()) found.emplace_back(rows.Text(0), rows.Text(1));
        for (const auto& [playerId, status] : found)
            if (const auto other = _store.FindPlayer(playerId)) list.push_back(Record(player, *other, status, nowMillis));
        return Reply({{"FriendsList", list}});
    }
    if (eventKey == "FriendsGetFriendSuggestions") {
        // An absent or non-integer amount, such as 2.5 or "4", means 3 suggestions.
        const std::int64_t amount =
            request.contains("Amount") && request["Amount"].is_number_integer() ? request["Amount"].get<std::int64_t>() : 3;
        Json list = Json::array();
        // Leaves out the player and everyone they have a relation with, whatever its status, so a
        // pending request is not suggested again.
        SqliteStatement rows = _database.Prepare(
            "SELECT player_id FROM backend_players WHERE player_key <> ?1 AND player_key NOT IN "
            "(SELECT to_key FROM backend_friend_relations WHERE from_key = ?1) ORDER BY player_key LIMIT ?2");
        // The lower bound matters as much as the upper one: SQLite reads a negative LIMIT as no
        // limit, so an amount of -1 must become 0. An amount of 80 becomes 50.
        rows.Bind(1, player.key).Bind(2, std::clamp<std::int64_t>(amount, 0, 50));
        std::vector<std::string> found;
        while (rows.Step()) found.push_back(rows.Text(0));
        for (const std::string& playerId : found)
            if (const auto other = _store.FindPlayer(playerId)) list.push_back(Record(player, *other, "Suggested", nowMillis));
        return Reply({{"FriendSuggestions", list}});
    }
    if (eventKey == "FriendsSendFriendRequest") {
        const std::optional<BackendStore::Player> other = PlayerBy("friend_code", text("FriendCode"));
        if (!other) return ErrorReply({{"FriendCode", "UNKNOWN"}});
        if (other->key == player.key) return ErrorReply({{"FriendCode", "OWN"}});
        // Only the player's own side is read, which is enough because both sides are written
        // together. "Received" here means that the other player asked first.
        const std::optional<std::string> status = StatusOf(player.key, other->key);
        if (status == "Received") {
            // Answering a request with one's own accepts it.
            SetStatus(player.key, other->key, "Accepted");
            SetStatus(other->key, player.key, "Accepted");
            push(other->key, "FriendRequestAccepted", Record(*other, player, "Accepted", nowMillis));
            return Reply({{"FriendData", Record(player, *other, "Accepted", nowMillis)}});
        }
        // Only a pair without a relation gets new rows and a push. Repeating a request that is
        // "Sent" or already "Accepted" changes nothing and does not notify the other player again.
        if (!status) {
            SetStatus(player.key, other->key, "Sent");
            SetStatus(other->key, player.key, "Received");
            push(other->key, "FriendRequestReceived", Record(*other, player, "Received", nowMillis));
        }
        // The status is read again because it may have just been written. A new request answers
        // "Sent", and one to an existing friend answers "Accepted".
        return Reply({{"FriendData", Record(player, *other, StatusOf(player.key, other->key).value_or("Sent"), nowMillis)}});
    }
    if (eventKey == "FriendsDeclineFriendRequest") {
        const std::optional<BackendStore::Player> other = PlayerBy("friend_code", text("FriendCode"));
        // An empty status also differs from "Received", so having no relation at all is refused
        // here too. So are an accepted friendship and the player's own sent request, neither of
        // which can be ended by this event.
        if (!other || StatusOf(player.key, other->key) != "Received") return ErrorReply({{"FriendCode", "NO_REQUEST"}});
        RemoveRelation(player.key, other->key);
        // "Declined" exists only in this message. The rows are already gone, so the next friends
        // list of either player does not show the other.
        push(other->key, "FriendRequestDeclined", Record(*other, player, "Declined", nowMillis));
        return Reply(Json::object());
    }
    if (eventKey == "FriendsGiveGift") {
        const std::optional<BackendStore::Player> other = PlayerBy("user_id", text("UserId"));
        if (!other || StatusOf(player.key, other->key) != "Accepted") return ErrorReply({{"UserId", "NOT_A_FRIEND"}});
        SqliteStatement cooldown =
            _database.Prepare("SELECT until_ms FROM backend_friend_gift_cooldowns WHERE from_key = ?1 AND to_key = ?2");
        cooldown.Bind(1, player.key).Bind(2, other->key);
        // A cooldown ending exactly now no longer blocks, which agrees with Record, where a
        // remainder of 0 allows sending.
        if (cooldown.Step() && cooldown.Int(0) > nowMillis) return ErrorReply({{"Cooldown", "ACTIVE"}});
        const Json currencies = request.contains("Currencies") && request["Currencies"].is_object() ? request["Currencies"]
                                                                                                     : Json::object();
        // The gift and its cooldown are stored together, so there is no gift without the wait that
        // follows it.
        SqliteTransaction transaction(_database);
        // There is one waiting gift per direction. If the friend has not collected the last one
        // when the cooldown ends, the new currencies replace it and are not added to it.
        _database
            .Prepare("INSERT INTO backend_friend_gifts (from_key, to_key, currencies) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (from_key, to_key) DO UPDATE SET currencies = excluded.currencies")
            .Bind(1, player.key)
            .Bind(2, other->key)
            .Bind(3, currencies.dump())
            .Run();
        // The end time is stored, not the start, so a later SetGiftCooldownMillis affects new
        // gifts only. With the default wait, a gift at 1000 blocks until 86401000.
        _database
            .Prepare("INSERT INTO backend_friend_gift_cooldowns (from_key, to_key, until_ms) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (from_key, to_key) DO UPDATE SET until_ms = excluded.until_ms")
            .Bind(1, player.key)
            .Bind(2, other->key)
            .Bind(3, nowMillis + _giftCooldownMillis)
            .Run();
        transaction.Commit();
        // Built after the commit and from the receiver's view, so the record finds the new gift
        // and has CanReceiveGift true.
        push(other->key, "FriendGiftReceived", Record(*other, player, "Accepted", nowMillis));
        return Reply({{"Cooldown", static_cast<double>(_giftCooldownMillis)}});
    }
    if (eventKey == "FriendsReceiveGift") {
        const std::optional<BackendStore::Player> other = PlayerBy("user_id", text("UserId"));
        if (!other) return ErrorReply({{"UserId", "UNKNOWN"}});
        SqliteStatement gift = _database.Prepare("SELECT currencies FROM backend_friend_gifts WHERE from_key = ?1 AND to_key = ?2");
        gift.Bind(1, other->key).Bind(2, player.key);
        if (!gift.Step()) return ErrorReply({{"Gift", "NONE"}});
        // Parsing without exceptions gives a discarded value for bad text. That is not an object,
        // so the reply then carries an empty currency list.
        const Json currencies = Json::parse(gift.Text(0), nullptr, false);
        // The row goes before the reply is made, so asking again answers "NONE" and a gift is paid
        // out once.
        _database.Prepare("DELETE FROM backend_friend_gifts WHERE from_key = ?1 AND to_key = ?2")
            .Bind(1, other->key)
            .Bind(2, player.key)
            .Run();
        // The backend's amounts are floating-point numbers on the wire, whatever the sender wrote.
        Json amounts = Json::object();
        // A stored 5 goes out as 5.0. Values that are not numbers pass through unchanged.
        if (currencies.is_object())
            for (const auto& [name, amount] : currencies.items())
                amounts[name] = amount.is_number() ? Json(amount.get<double>()) : amount;
        return Reply({{"Currencies", amounts}});
    }
    if (eventKey == "IslandVisitingAddLike" || eventKey == "IslandVisitingRemoveLike") {
        const std::optional<BackendStore::Player> other = PlayerBy("user_id", text("UserId"));
        if (!other) return ErrorReply({{"UserId", "UNKNOWN"}});
        if (other->key == player.key) return ErrorReply({{"UserId", "OWN"}});
        const bool add = eventKey == "IslandVisitingAddLike";
        // Both forms can be repeated: a second like is ignored thanks to the primary key, and
        // removing an absent like deletes nothing. Either way the answer is the same empty
        // success. Both statements take the same two parameters, so the binding is shared.
        _database
            .Prepare(add ? "INSERT OR IGNORE INTO backend_likes (from_key, to_key) VALUES (?1, ?2)"
                         : "DELETE FROM backend_likes WHERE from_key = ?1 AND to_key = ?2")
            .Bind(1, player.key)
            .Bind(2, other->key)
            .Run();
        return Reply(Json::object());
    }
    return std::nullopt;
}

}  // namespace kor::devserver
