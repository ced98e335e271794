/*
 * Keeps the backend's accounts, sessions, link codes, push switches and cloud saves in SQLite,
 * each method running its own statements on a database the caller owns. Everything hangs on the
 * numeric player key: a device, user name or token is first resolved to that key, and PlayerByKey
 * then loads the row. A sign-in yields a player, IssueToken ties a token to that player and
 * device, and later requests come back through PlayerOfToken. A cloud save goes from NewUploadSlot
 * through TakeUploadSlot to StoreCloudSave, and is read back with CloudSaveOf and CloudFile.
 * Methods that change several rows which must agree use a transaction, but the class takes no lock
 * of its own. Times are passed in by the caller, so expiry follows whatever clock the caller uses.
 */
#include "devserver/backend/BackendStore.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "devserver/publisher/PublisherStore.h"

namespace kor::devserver {
namespace {

constexpr std::string_view Component = "backend";

// AUTOINCREMENT never hands a key out twice, so ascending player_key is also the order in which
// players were made. A device row keeps its own player for good and a nullable linked one beside
// it, which is what makes a link reversible. The UNIQUE player_key in backend_user_names allows a
// player one user name at most.
const std::vector<std::string>& SchemaSteps() {
    static const std::vector<std::string> steps = {
        "CREATE TABLE backend_players ("
        "  player_key INTEGER PRIMARY KEY AUTOINCREMENT,"
        "  player_id TEXT NOT NULL UNIQUE,"
        "  user_id TEXT NOT NULL UNIQUE,"
        "  display_name TEXT NOT NULL,"
        "  friend_code TEXT NOT NULL UNIQUE,"
        "  is_cheater INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE backend_devices ("
        "  device_id TEXT PRIMARY KEY,"
        "  own_player_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  linked_player_key INTEGER REFERENCES backend_players (player_key));"
        "CREATE TABLE backend_user_names ("
        "  user_name TEXT PRIMARY KEY,"
        "  player_key INTEGER NOT NULL UNIQUE REFERENCES backend_players (player_key),"
        "  password_salt TEXT NOT NULL,"
        "  password_hash TEXT NOT NULL);"
        "CREATE TABLE backend_sessions ("
        "  token TEXT PRIMARY KEY,"
        "  player_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  device_id TEXT NOT NULL);"
        "CREATE TABLE backend_link_codes ("
        "  code TEXT PRIMARY KEY,"
        "  player_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  expires_at_ms INTEGER NOT NULL);"
        // One current cloud save per player, and per device its last push: a pull compares the two.
        "CREATE TABLE backend_cloud_saves ("
        "  player_key INTEGER PRIMARY KEY REFERENCES backend_players (player_key),"
        "  save_guid TEXT NOT NULL,"
        "  save_state_guid TEXT NOT NULL,"
        "  save_time_ms INTEGER NOT NULL,"
        "  player_level INTEGER NOT NULL,"
        "  game_version TEXT NOT NULL,"
        "  device_id TEXT NOT NULL,"
        "  file_id TEXT NOT NULL);"
        "CREATE TABLE backend_cloud_device_pushes ("
        "  player_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  device_id TEXT NOT NULL,"
        "  last_push_guid TEXT NOT NULL,"
        "  PRIMARY KEY (player_key, device_id));",
        // Upload addresses handed out and not used yet, and the uploaded save texts.
        "CREATE TABLE backend_cloud_uploads ("
        "  slot TEXT PRIMARY KEY,"
        "  player_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  metadata TEXT NOT NULL,"
        "  expires_at_ms INTEGER NOT NULL);"
        "CREATE TABLE backend_cloud_files ("
        "  file_id TEXT PRIMARY KEY,"
        "  player_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  data TEXT NOT NULL);",
    };
    return steps;
}

// The account rules added after the first tables: user names locked by the service (sign-ins are
// refused while locked), and each device's last push-notification switch.
constexpr std::string_view AccountRulesComponent = "backend-account-rules";

// A locked name has no reference to backend_user_names, so a name can be locked before anyone
// registers it, and the lock then applies to it from the start.
const std::vector<std::string>& AccountRulesSteps() {
    static const std::vector<std::string> steps = {
        "CREATE TABLE backend_locked_user_names ("
        "  user_name TEXT PRIMARY KEY);"
        "CREATE TABLE backend_push_switches ("
        "  player_key INTEGER NOT NULL REFERENCES backend_players (player_key),"
        "  device_id TEXT NOT NULL,"
        "  push_id TEXT NOT NULL,"
        "  enabled INTEGER NOT NULL,"
        "  changes INTEGER NOT NULL,"
        "  PRIMARY KEY (player_key, device_id));",
    };
    return steps;
}

// ReadPlayer reads these columns by position, so a change of order or a new column here has to be
// made there as well. The trailing space lets callers append their WHERE or ORDER BY directly.
constexpr std::string_view PlayerColumns =
    "SELECT player_key, player_id, user_id, display_name, friend_code, is_cheater FROM backend_players ";

// A password digest is kept only salted and hashed again.
std::string Hash(std::string_view salt, std::string_view digest) {
    // The salt goes first and there is no separator. Registration and sign-in both come through
    // here, so any change to this layout would make the stored hashes stop matching.
    const std::string input = std::string(salt) + std::string(digest);
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success. Anything else throws, so a failed digest can't be stored or
    // compared as if it were a hash.
    if (EVP_Digest(input.data(), input.size(), out, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    // Two lower-case digits per byte, high half first: 0xa7 gives "a7". The 32 bytes of SHA-256
    // become 64 characters.
    for (unsigned int i = 0; i < length; ++i) {
        text += Hex[out[i] >> 4];
        text += Hex[out[i] & 15];
    }
    return text;
}

}  // namespace

// The database is held by reference and must outlive the store. The base tables are set up first
// because the push switches reference backend_players.
BackendStore::BackendStore(SqliteDatabase& database) : _database(database) {
    _database.Migrate(Component, SchemaSteps());
    _database.Migrate(AccountRulesComponent, AccountRulesSteps());
}

// Needs a row from a PlayerColumns query on which Step has just returned true; it does not step by
// itself.
BackendStore::Player BackendStore::ReadPlayer(SqliteStatement& row) const {
    Player player;
    player.key = row.Int(0);
    player.playerId = row.Text(1);
    player.userId = row.Text(2);
    player.displayName = row.Text(3);
    player.friendCode = row.Text(4);
    player.isCheater = row.Int(5) != 0;
    return player;
}

std::optional<BackendStore::Player> BackendStore::PlayerByKey(std::int64_t key) {
    SqliteStatement row = _database.Prepare(std::string(PlayerColumns) + "WHERE player_key = ?1");
    row.Bind(1, key);
    if (!row.Step()) return std::nullopt;
    return ReadPlayer(row);
}

std::optional<BackendStore::Player> BackendStore::FindPlayer(std::string_view playerId) {
    SqliteStatement row = _database.Prepare(std::string(PlayerColumns) + "WHERE player_id = ?1");
    row.Bind(1, playerId);
    if (!row.Step()) return std::nullopt;
    return ReadPlayer(row);
}

// Opens no transaction: SignInDevice and RegisterUserName call it inside theirs, so that the
// player and the device or user name pointing to it are committed together.
BackendStore::Player BackendStore::NewPlayer(std::string_view displayName) {
    const std::string playerId = PublisherStore::RandomHex(12);
    _database.Prepare("INSERT INTO backend_players (player_id, user_id, display_name, friend_code) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, playerId)
        .Bind(2, "U" + PublisherStore::RandomHex(8))
        .Bind(3, displayName)
        .Bind(4, PublisherStore::RandomHex(4))
        .Run();
    // Reads the row back to get the key SQLite assigned and the generated ids. The insert above
    // has put the row there, which is why the result is dereferenced without a check.
    return *FindPlayer(playerId);
}

// Finds the player a device plays as, or makes a player and a device row on its first sign-in.
// `created` is true only in the second case. Lookup and inserts share one transaction, so a device
// is not left without its player.
BackendStore::Player BackendStore::SignInDevice(std::string_view deviceId, bool& created) {
    SqliteTransaction transaction(_database);
    created = false;
    SqliteStatement row =
        _database.Prepare("SELECT COALESCE(linked_player_key, own_player_key) FROM backend_devices WHERE device_id = ?1");
    row.Bind(1, deviceId);
    std::optional<Player> player;
    if (row.Step()) player = PlayerByKey(row.Int(0));
    if (!player) {
        player = NewPlayer("Device");
        _database.Prepare("INSERT INTO backend_devices (device_id, own_player_key) VALUES (?1, ?2)")
            .Bind(1, deviceId)
            .Bind(2, player->key)
            .Run();
        created = true;
    }
    transaction.Commit();
    return *player;
}

// An unknown name and a wrong password give the same empty result, so the caller can't tell them
// apart from it. Locks are not looked at here: a caller that honours them has to ask
// IsUserNameLocked as well.
std::optional<BackendStore::Player> BackendStore::SignInUserName(std::string_view userName, std::string_view passwordDigest) {
    SqliteStatement row =
        _database.Prepare("SELECT player_key, password_salt, password_hash FROM backend_user_names WHERE user_name = ?1");
    row.Bind(1, userName);
    if (!row.Step()) return std::nullopt;
    // The stored salt is put through the same Hash as at registration, and the two hex texts are
    // compared.
    if (Hash(row.Text(1), passwordDigest) != row.Text(2)) return std::nullopt;
    return PlayerByKey(row.Int(0));
}

std::optional<BackendStore::Player> BackendStore::RegisterUserName(std::string_view userName, std::string_view passwordDigest,
                                                                   std::string_view displayName) {
    SqliteTransaction transaction(_database);
    SqliteStatement taken = _database.Prepare("SELECT 1 FROM backend_user_names WHERE user_name = ?1");
    taken.Bind(1, userName);
    // Checked before NewPlayer, so a taken name returns with nothing written and no player made
    // for it.
    if (taken.Step()) return std::nullopt;
    Player player = NewPlayer(displayName);
    // Each registration gets a fresh salt, so two users with the same password digest still have
    // different hashes.
    const std::string salt = PublisherStore::RandomHex(8);
    _database.Prepare("INSERT INTO backend_user_names (user_name, player_key, password_salt, password_hash) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, userName)
        .Bind(2, player.key)
        .Bind(3, salt)
        .Bind(4, Hash(salt, passwordDigest))
        .Run();
    transaction.Commit();
    return player;
}

// Earlier sessions stay, so a player can hold several tokens at once, even from one device. The
// device id is stored with the token and stays the same when LinkDevice or UnlinkDevice moves the
// session to another player.
std::string BackendStore::IssueToken(std::int64_t playerKey, std::string_view deviceId) {
    const std::string token = PublisherStore::RandomHex(16);
    _database.Prepare("INSERT INTO backend_sessions (token, player_key, device_id) VALUES (?1, ?2, ?3)")
        .Bind(1, token)
        .Bind(2, playerKey)
        .Bind(3, deviceId)
        .Run();
    return token;
}

// An unknown token gives an empty string, not an error.
std::string BackendStore::DeviceOfToken(std::string_view token) {
    SqliteStatement row = _database.Prepare("SELECT device_id FROM backend_sessions WHERE token = ?1");
    row.Bind(1, token);
    return row.Step() ? row.Text(0) : std::string();
}

// A caller that wants to notify sessions it is about to end must collect the tokens here before
// EndSessions, which deletes the rows this reads.
std::vector<std::string> BackendStore::TokensOf(std::int64_t playerKey) {
    std::vector<std::string> tokens;
    SqliteStatement rows = _database.Prepare("SELECT token FROM backend_sessions WHERE player_key = ?1");
    rows.Bind(1, playerKey);
    while (rows.Step()) tokens.push_back(rows.Text(0));
    return tokens;
}

std::optional<BackendStore::Player> BackendStore::PlayerOfToken(std::string_view token) {
    // A request without a token belongs to nobody, so it is answered without a query.
    if (token.empty()) return std::nullopt;
    SqliteStatement row = _database.Prepare("SELECT player_key FROM backend_sessions WHERE token = ?1");
    row.Bind(1, token);
    if (!row.Step()) return std::nullopt;
    return PlayerByKey(row.Int(0));
}

int BackendStore::EndSessions(std::int64_t playerKey) {
    // Counted before the delete, since afterwards there would be nothing left to count.
    SqliteStatement count = _database.Prepare("SELECT COUNT(*) FROM backend_sessions WHERE player_key = ?1");
    count.Bind(1, playerKey);
    const int ended = count.Step() ? static_cast<int>(count.Int(0)) : 0;
    _database.Prepare("DELETE FROM backend_sessions WHERE player_key = ?1").Bind(1, playerKey).Run();
    return ended;
}

bool BackendStore::SetDisplayName(std::int64_t playerKey, std::string_view displayName) {
    _database.Prepare("UPDATE backend_players SET display_name = ?1 WHERE player_key = ?2").Bind(1, displayName).Bind(2, playerKey).Run();
    // An UPDATE for an unknown key changes no row and is no error, so the result comes from
    // looking the player up afterwards.
    return PlayerByKey(playerKey).has_value();
}

// Replaces the player's earlier code, so each player has one code at most. A non-empty `chosen` is
// used as it stands, without a check of its length or characters; an empty one asks for a random
// code.
std::string BackendStore::NewLinkCode(std::int64_t playerKey, std::int64_t expiresAtMillis, std::string_view chosen) {
    SqliteTransaction transaction(_database);
    _database.Prepare("DELETE FROM backend_link_codes WHERE player_key = ?1").Bind(1, playerKey).Run();
    // Short enough to type: six upper-case letters and digits.
    static constexpr char Alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    // The alphabet has 32 characters and leaves out I, O, 0 and 1, which are easily confused when
    // typed.
    std::string code(chosen);
    if (code.empty()) {
        const std::string random = PublisherStore::RandomHex(6);
        // RandomHex(6) gives 12 hex digits, and each pair picks one character. "2a" is 42, 42 % 32
        // is 10, which is 'L'; "ff" is 255, which leaves 31 and picks '9'. As 256 is a multiple of
        // 32, every character is equally likely. Another alphabet length would need the 32 changed
        // too.
        for (std::size_t i = 0; i < 6; ++i) code.push_back(Alphabet[std::stoi(random.substr(i * 2, 2), nullptr, 16) % 32]);
    }
    // OR REPLACE matters when the code already exists for another player, as a chosen one may: the
    // code then passes to this player instead of failing on the primary key.
    _database.Prepare("INSERT OR REPLACE INTO backend_link_codes (code, player_key, expires_at_ms) VALUES (?1, ?2, ?3)")
        .Bind(1, code)
        .Bind(2, playerKey)
        .Bind(3, expiresAtMillis)
        .Run();
    transaction.Commit();
    return code;
}

std::optional<BackendStore::Player> BackendStore::PlayerOfLinkCode(std::string_view code, std::int64_t nowMillis) {
    // The comparison is strict: a code whose expiry equals the present time is already invalid,
    // and ExpireLinkCodes relies on that. Looking a code up does not use it up, so it stays valid
    // until it expires or is replaced.
    SqliteStatement row = _database.Prepare("SELECT player_key FROM backend_link_codes WHERE code = ?1 AND expires_at_ms > ?2");
    row.Bind(1, code).Bind(2, nowMillis);
    if (!row.Step()) return std::nullopt;
    return PlayerByKey(row.Int(0));
}

// Only linked_player_key changes, so the device's own player remains for UnlinkDevice to return
// to. A device id without a row is passed over silently. Just the session of `token` moves at
// once; other sessions of the device keep the player they had.
void BackendStore::LinkDevice(std::string_view deviceId, std::int64_t playerKey, std::string_view token) {
    SqliteTransaction transaction(_database);
    _database.Prepare("UPDATE backend_devices SET linked_player_key = ?1 WHERE device_id = ?2").Bind(1, playerKey).Bind(2, deviceId).Run();
    // The session goes on as the linked player: what the device asks next is that player's.
    _database.Prepare("UPDATE backend_sessions SET player_key = ?1 WHERE token = ?2").Bind(1, playerKey).Bind(2, token).Run();
    transaction.Commit();
}

// The reverse of LinkDevice: clears the link and moves the session back to the device's own
// player, who is returned. For an unknown device the result is empty and the session stays as it
// is.
std::optional<BackendStore::Player> BackendStore::UnlinkDevice(std::string_view deviceId, std::string_view token) {
    SqliteTransaction transaction(_database);
    _database.Prepare("UPDATE backend_devices SET linked_player_key = NULL WHERE device_id = ?1").Bind(1, deviceId).Run();
    SqliteStatement row = _database.Prepare("SELECT own_player_key FROM backend_devices WHERE device_id = ?1");
    row.Bind(1, deviceId);
    std::optional<Player> player;
    if (row.Step()) player = PlayerByKey(row.Int(0));
    if (player) {
        _database.Prepare("UPDATE backend_sessions SET player_key = ?1 WHERE token = ?2").Bind(1, player->key).Bind(2, token).Run();
    }
    transaction.Commit();
    return player;
}

// Returns how many of the addressed codes were still valid, so the count has to run before the
// update makes them invalid.
int BackendStore::ExpireLinkCodes(std::string_view code, std::int64_t nowMillis) {
    SqliteStatement count = _database.Prepare(
        code.empty() ? "SELECT COUNT(*) FROM backend_link_codes WHERE expires_at_ms > ?1"
                     : "SELECT COUNT(*) FROM backend_link_codes WHERE expires_at_ms > ?1 AND code = ?2");
    count.Bind(1, nowMillis);
    // The second parameter exists only in the statement for a single code, so it is bound only
    // then; the same holds for the update below.
    if (!code.empty()) count.Bind(2, code);
    const int expired = count.Step() ? static_cast<int>(count.Int(0)) : 0;
    SqliteStatement update = _database.Prepare(code.empty() ? "UPDATE backend_link_codes SET expires_at_ms = ?1"
                                                            : "UPDATE backend_link_codes SET expires_at_ms = ?1 WHERE code = ?2");
    // Setting the expiry to the present time is enough, given the strict comparison in
    // PlayerOfLinkCode. A code due at 900000 and expired at 1000 now holds 1000, and 1000 > 1000
    // is false.
    update.Bind(1, nowMillis);
    if (!code.empty()) update.Bind(2, code);
    update.Run();
    return expired;
}

// Both directions can be repeated without harm: locking a locked name is ignored, and unlocking
// one that isn't locked deletes nothing.
void BackendStore::SetUserNameLocked(std::string_view userName, bool locked) {
    SqliteStatement statement = _database.Prepare(locked ? "INSERT OR IGNORE INTO backend_locked_user_names (user_name) VALUES (?1)"
                                                         : "DELETE FROM backend_locked_user_names WHERE user_name = ?1");
    statement.Bind(1, userName);
    statement.Run();
}

bool BackendStore::IsUserNameLocked(std::string_view userName) {
    SqliteStatement row = _database.Prepare("SELECT 1 FROM backend_locked_user_names WHERE user_name = ?1");
    row.Bind(1, userName);
    return row.Step();
}

// Keeps one row per player and device with the latest push id and state. `changes` counts calls,
// not actual flips: on, off, off leaves enabled at 0 and changes at 3.
void BackendStore::SetPushSwitch(std::int64_t playerKey, std::string_view deviceId, std::string_view pushId, bool enabled) {
    _database
        .Prepare("INSERT INTO backend_push_switches (player_key, device_id, push_id, enabled, changes) VALUES (?1, ?2, ?3, ?4, 1) "
                 "ON CONFLICT (player_key, device_id) DO UPDATE SET push_id = ?3, enabled = ?4, changes = changes + 1")
        .Bind(1, playerKey)
        .Bind(2, deviceId)
        .Bind(3, pushId)
        .Bind(4, std::int64_t{enabled ? 1 : 0})
        .Run();
}

std::vector<BackendStore::PushSwitch> BackendStore::PushSwitches() {
    std::vector<PushSwitch> switches;
    // Sorted by player and then device, so the list has the same order however the switches were
    // set.
    SqliteStatement rows = _database.Prepare(
        "SELECT p.player_id, s.device_id, s.push_id, s.enabled, s.changes FROM backend_push_switches s "
        "JOIN backend_players p ON p.player_key = s.player_key ORDER BY s.player_key, s.device_id");
    while (rows.Step()) switches.push_back(PushSwitch{rows.Text(0), rows.Text(1), rows.Text(2), rows.Int(3) != 0, rows.Int(4)});
    return switches;
}

std::optional<BackendStore::CloudSave> BackendStore::CloudSaveOf(std::int64_t playerKey) {
    SqliteStatement row = _database.Prepare(
        "SELECT save_guid, save_state_guid, save_time_ms, player_level, game_version, device_id, file_id "
        "FROM backend_cloud_saves WHERE player_key = ?1");
    row.Bind(1, playerKey);
    if (!row.Step()) return std::nullopt;
    return CloudSave{row.Text(0), row.Text(1), row.Int(2), row.Int(3), row.Text(4), row.Text(5), row.Text(6)};
}

// Writes the record only, with save.fileId taken as given. StoreCloudSave is the one that also
// stores the save text and makes the file id.
void BackendStore::PutCloudSave(std::int64_t playerKey, const CloudSave& save) {
    SqliteTransaction transaction(_database);
    WriteCloudSave(playerKey, save);
    transaction.Commit();
}

// Writes the player's current save and the pushing device's last push, which must change together;
// it opens no transaction, so the caller has to hold one. If device A pushes state g1 and device B
// then g2, the record says g2 while A's last push is still g1. That difference shows that A has
// not pushed the current save.
void BackendStore::WriteCloudSave(std::int64_t playerKey, const CloudSave& save) {
    _database
        .Prepare("INSERT OR REPLACE INTO backend_cloud_saves (player_key, save_guid, save_state_guid, save_time_ms, "
                 "player_level, game_version, device_id, file_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .Bind(1, playerKey)
        .Bind(2, save.saveGuid)
        .Bind(3, save.saveStateGuid)
        .Bind(4, save.saveTimeTicks)
        .Bind(5, save.playerLevel)
        .Bind(6, save.gameVersion)
        .Bind(7, save.deviceId)
        .Bind(8, save.fileId)
        .Run();
    _database
        .Prepare("INSERT OR REPLACE INTO backend_cloud_device_pushes (player_key, device_id, last_push_guid) VALUES (?1, ?2, ?3)")
        .Bind(1, playerKey)
        .Bind(2, save.deviceId)
        .Bind(3, save.saveStateGuid)
        .Run();
}

// Empty when this device has never pushed a save for this player, which is a different answer from
// an outdated guid.
std::optional<std::string> BackendStore::DeviceLastPushGuid(std::int64_t playerKey, std::string_view deviceId) {
    SqliteStatement row =
        _database.Prepare("SELECT last_push_guid FROM backend_cloud_device_pushes WHERE player_key = ?1 AND device_id = ?2");
    row.Bind(1, playerKey).Bind(2, deviceId);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

// Hands out a random one-time name for an upload and keeps the metadata under it until the upload
// arrives. A player may have several open slots.
std::string BackendStore::NewUploadSlot(std::int64_t playerKey, std::string_view metadata, std::int64_t nowMillis,
                                        std::int64_t expiresAtMillis) {
    const std::string slot = PublisherStore::RandomHex(16);
    SqliteTransaction transaction(_database);
    // Slots that were never used are cleared out here, whoever they belong to, so abandoned
    // uploads don't pile up. The bound agrees with TakeUploadSlot: a slot expiring exactly now is
    // still valid and is kept.
    _database.Prepare("DELETE FROM backend_cloud_uploads WHERE expires_at_ms < ?1").Bind(1, nowMillis).Run();
    _database.Prepare("INSERT INTO backend_cloud_uploads (slot, player_key, metadata, expires_at_ms) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, slot)
        .Bind(2, playerKey)
        .Bind(3, metadata)
        .Bind(4, expiresAtMillis)
        .Run();
    transaction.Commit();
    return slot;
}

// Finding the slot also removes it, so a second upload to the same address gets nothing. An
// expired slot is removed too, but answers empty like an unknown one.
std::optional<BackendStore::UploadSlot> BackendStore::TakeUploadSlot(std::string_view slot, std::int64_t nowMillis) {
    SqliteTransaction transaction(_database);
    SqliteStatement row =
        _database.Prepare("SELECT player_key, metadata, expires_at_ms FROM backend_cloud_uploads WHERE slot = ?1");
    row.Bind(1, slot);
    if (!row.Step()) return std::nullopt;
    // The values are copied out before the row is deleted.
    UploadSlot taken{row.Int(0), row.Text(1)};
    const bool valid = row.Int(2) >= nowMillis;
    _database.Prepare("DELETE FROM backend_cloud_uploads WHERE slot = ?1").Bind(1, slot).Run();
    transaction.Commit();
    // Tested only after the commit, so that the removal of an expired slot is kept.
    if (!valid) return std::nullopt;
    return taken;
}

// Replaces the player's save text and record in one transaction, so the record can't name a file
// that isn't there. `save` is taken by value because its fileId is overwritten with the new name,
// which is returned.
std::string BackendStore::StoreCloudSave(std::int64_t playerKey, CloudSave save, std::string_view text) {
    save.fileId = PublisherStore::RandomHex(16);
    SqliteTransaction transaction(_database);
    // A player keeps one file. Once this is committed, the previous file id finds nothing in
    // CloudFile, so a download address handed out earlier stops working.
    _database.Prepare("DELETE FROM backend_cloud_files WHERE player_key = ?1").Bind(1, playerKey).Run();
    _database.Prepare("INSERT INTO backend_cloud_files (file_id, player_key, data) VALUES (?1, ?2, ?3)")
        .Bind(1, save.fileId)
        .Bind(2, playerKey)
        .Bind(3, text)
        .Run();
    WriteCloudSave(playerKey, save);
    transaction.Commit();
    return save.fileId;
}

std::optional<std::string> BackendStore::CloudFile(std::string_view fileId) {
    SqliteStatement row = _database.Prepare("SELECT data FROM backend_cloud_files WHERE file_id = ?1");
    row.Bind(1, fileId);
    if (!row.Step()) return std::nullopt;
    return row.Text(0);
}

// Oldest player first, by the ascending key.
std::vector<BackendStore::Player> BackendStore::Players() {
    std::vector<Player> players;
    SqliteStatement rows = _database.Prepare(std::string(PlayerColumns) + "ORDER BY player_key");
    while (rows.Step()) players.push_back(ReadPlayer(rows));
    return players;
}

bool BackendStore::SetFriendCode(std::string_view playerId, std::string_view code) {
    SqliteTransaction transaction(_database);
    const std::optional<Player> player = FindPlayer(playerId);
    if (!player || code.empty()) return false;
    // Leaving out the player's own row lets them be given the code they already have. Asking first
    // turns a clash with another player into false instead of a violation of the UNIQUE column.
    SqliteStatement taken = _database.Prepare("SELECT 1 FROM backend_players WHERE friend_code = ?1 AND player_key <> ?2");
    taken.Bind(1, code).Bind(2, player->key);
    if (taken.Step()) return false;
    _database.Prepare("UPDATE backend_players SET friend_code = ?1 WHERE player_key = ?2").Bind(1, code).Bind(2, player->key).Run();
    transaction.Commit();
    return true;
}

// Rows are only added to backend_devices here, never deleted, so rowid order is the order of first
// sign-in: the first id is the oldest device and the last the newest.
std::vector<std::string> BackendStore::DeviceIds() {
    std::vector<std::string> ids;
    SqliteStatement rows = _database.Prepare("SELECT device_id FROM backend_devices ORDER BY rowid");
    while (rows.Step()) ids.push_back(rows.Text(0));
    return ids;
}

// Counts devices, not players: two devices linked to one player count as two, and players made by
// RegisterUserName are not included.
int BackendStore::DeviceAccountCount() {
    SqliteStatement row = _database.Prepare("SELECT COUNT(*) FROM backend_devices");
    return row.Step() ? static_cast<int>(row.Int(0)) : 0;
}

}  // namespace kor::devserver
