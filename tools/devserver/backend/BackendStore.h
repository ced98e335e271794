// What the game's backend server keeps, in tables of its own ("backend_*") of the shared SQLite
// database: players (the service's player id, the game's user id, display name, friend code), the
// device accounts and user-name accounts that sign in as them (a device may be linked to another
// player), sessions, link codes with their expiry, locked user names, each device's push switch, and
// the cloud-save metadata: one current record
// per player with the device that pushed it, and the last push of each device. Every change runs in
// a transaction; every value is a bound parameter. Not thread-safe: the server calls it under its
// lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/storage/SqliteDatabase.h"

namespace kor::devserver {

class BackendStore {
public:
    struct Player {
        std::int64_t key = 0;
        std::string playerId;  // the service's id ("userId" of a sign-in reply)
        std::string userId;    // the game's user id ("UserId" of the script data)
        std::string displayName;
        std::string friendCode;
        bool isCheater = false;
    };

    explicit BackendStore(SqliteDatabase& database);

    // The player of a device account, made on its first sign-in (a linked device answers the player
    // it is linked to); `created` tells whether it was new.
    Player SignInDevice(std::string_view deviceId, bool& created);
    // The player of a user name when the digest matches; nothing otherwise.
    std::optional<Player> SignInUserName(std::string_view userName, std::string_view passwordDigest);
    // A new player with the account; nothing when the name is taken.
    std::optional<Player> RegisterUserName(std::string_view userName, std::string_view passwordDigest,
                                           std::string_view displayName);

    // A session of the player on the device (empty: a sign-in that names no device).
    std::string IssueToken(std::int64_t playerKey, std::string_view deviceId);
    std::optional<Player> PlayerOfToken(std::string_view token);
    // The device a session signed in from; empty when none or no such session.
    std::string DeviceOfToken(std::string_view token);
    std::vector<std::string> TokensOf(std::int64_t playerKey);
    // Ends every session of the player; the number ended.
    int EndSessions(std::int64_t playerKey);

    std::optional<Player> FindPlayer(std::string_view playerId);
    bool SetDisplayName(std::int64_t playerKey, std::string_view displayName);

    // A new link code of the player (`chosen`, or else a random one), valid until `expiresAtMillis`;
    // earlier codes of it end.
    std::string NewLinkCode(std::int64_t playerKey, std::int64_t expiresAtMillis, std::string_view chosen = {});
    // The player of a code still valid at `nowMillis`.
    std::optional<Player> PlayerOfLinkCode(std::string_view code, std::int64_t nowMillis);
    // Links the device to the player (the device's own player stays, for an unlink); the session
    // `token` (none: no session moves) goes on as that player.
    void LinkDevice(std::string_view deviceId, std::int64_t playerKey, std::string_view token = {});
    // Back to the device's own player, the session `token` with it; nothing when the device has no
    // account.
    std::optional<Player> UnlinkDevice(std::string_view deviceId, std::string_view token);
    // Ends the code (every code when empty) as of `nowMillis`; the number of codes that were valid.
    int ExpireLinkCodes(std::string_view code, std::int64_t nowMillis);

    // A locked user name signs in no more until unlocked.
    void SetUserNameLocked(std::string_view userName, bool locked);
    bool IsUserNameLocked(std::string_view userName);

    // The last push-notification switch of each of a player's devices, and how often it changed.
    struct PushSwitch {
        std::string playerId;
        std::string deviceId;
        std::string pushId;
        bool enabled = false;
        std::int64_t changes = 0;
    };
    void SetPushSwitch(std::int64_t playerKey, std::string_view deviceId, std::string_view pushId, bool enabled);
    std::vector<PushSwitch> PushSwitches();

    // The cloud save's current record of a player: what its last upload said of it, and where its
    // save text is kept (fileId, a random name that is also its download address).
    struct CloudSave {
        std::string saveGuid;
        std::string saveStateGuid;
        // 100-nanosecond ticks since 1 January of year 1 (the column save_time_ms holds them).
        std::int64_t saveTimeTicks = 0;
        std::int64_t playerLevel = 0;
        std::string gameVersion;
        std::string deviceId;
        std::string fileId;
    };
    std::optional<CloudSave> CloudSaveOf(std::int64_t playerKey);
    void PutCloudSave(std::int64_t playerKey, const CloudSave& save);
    std::optional<std::string> DeviceLastPushGuid(std::int64_t playerKey, std::string_view deviceId);

    // An upload address of the player for one save with its metadata (JSON text), valid until
    // `expiresAtMillis` and for one upload; addresses expired at `nowMillis` are dropped.
    std::string NewUploadSlot(std::int64_t playerKey, std::string_view metadata, std::int64_t nowMillis,
                              std::int64_t expiresAtMillis);
    struct UploadSlot {
        std::int64_t playerKey = 0;
        std::string metadata;
    };
    std::optional<UploadSlot> TakeUploadSlot(std::string_view slot, std::int64_t nowMillis);
    // In one transaction: the save text under a new file, the player's record pointing at it (with
    // the device's last push), the player's earlier file removed. The new file's id.
    std::string StoreCloudSave(std::int64_t playerKey, CloudSave save, std::string_view text);
    std::optional<std::string> CloudFile(std::string_view fileId);

    std::vector<Player> Players();
    // Gives the player that friend code; false when no player has that id or another one has the code.
    bool SetFriendCode(std::string_view playerId, std::string_view code);
    // The device accounts' ids, oldest first.
    std::vector<std::string> DeviceIds();
    int DeviceAccountCount();

private:
    Player ReadPlayer(SqliteStatement& row) const;
    // Inside the caller's transaction.
    void WriteCloudSave(std::int64_t playerKey, const CloudSave& save);
    Player NewPlayer(std::string_view displayName);
    std::optional<Player> PlayerByKey(std::int64_t key);

    SqliteDatabase& _database;  // not owned
};

}  // namespace kor::devserver
