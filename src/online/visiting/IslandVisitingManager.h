// Island visiting for the game: the player's own islands uploaded when a grid changed (checked every
// 300 s while signed in to the backend, every 60 s while not), and the cache of visited players,
// each pulled from the backend at most once a day and kept in the save. A visited island's grid is
// copied from the cache into the game root's read-only copy of that island, from which the islands
// view builds it. The islands manager, the islands view and the visiting heads-up display ask it.
//
// Stored under the game root's "OtherIslandsData": "IslandCache" (user id to the stored data of
// that player) and "LastSentIslandData" (island name to the grid text the backend holds, as far as
// this game knows).
//
// An island's text is recorded as sent only when its upload succeeded: after a failed upload the
// next check sends the islands again, so the backend does not keep an old island for good.
//
// The cache is written into the save tree only when it changed since it was last written (a pull
// the backend answered): it holds every island of each visited player, megabytes for a few dozen
// players, and copying them into the tree at every autosave cost the frame more than all the rest
// of the game's state. Between changes the tree keeps what was written last, which is the cache.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/TimeSpan.h"
#include "islands/setup/IIslandVisitingData.h"
#include "online/visiting/IslandsVisitingData.h"

namespace kor {

class GameSparksAuthenticator;
class GameSparksIslandVisiting;
class GameState;
class LikeRegistrar;
class RoutineRunner;

class IslandVisitingManager final : public IIslandVisitingData {
public:
    static constexpr std::string_view IslandCacheKey = "IslandCache";
    static constexpr std::string_view LastSentIslandDataKey = "LastSentIslandData";
    static constexpr std::string_view IsometricGridKey = "IsometricGrid";
    static constexpr std::string_view ReadOnlySuffix = "ReadOnly";
    static constexpr double CacheRetentionDays = 1.0;
    static constexpr float SignedInCheckSeconds = 300.0f;
    static constexpr float SignedOutCheckSeconds = 60.0f;

    using PullCompleteEventHandler = Callback<void(const std::string& userId)>;

    // None is owned; all outlive the manager. `gameRoot` is where the player's islands and the
    // read-only copies live (the save tree's game root in the game). Starts the upload routine on
    // the runner.
    IslandVisitingManager(StorageDictionary storage, GameSparksAuthenticator& authenticator,
                          GameSparksIslandVisiting& islandVisiting, GameState& gameState, LikeRegistrar& likeRegistrar,
                          RoutineRunner& routineRunner, StorageDictionary gameRoot);
    ~IslandVisitingManager() override;
    IslandVisitingManager(const IslandVisitingManager&) = delete;
    IslandVisitingManager& operator=(const IslandVisitingManager&) = delete;

    // IIslandVisitingData.
    void PullIslandsData(const std::string& userId, Callback<void()> onSuccess, Callback<void()> onError) override;
    bool VisitingIslandDataAvaible(const std::string& userId) const override;
    bool IsUnlocked(IslandId island, const std::string& userId) const override;
    bool LoadVisitingIslandData(IslandId island, const std::string& userId) override;

    // The cached entry of the player, or none.
    const IslandsVisitingData* GetIslandsVisitingData(const std::string& userId) const;
    // The player's own islands and figures as uploaded; true when an island's text differs from the
    // one recorded as sent. The texts themselves are recorded only by a successful upload.
    bool ExportIslands(StorageDictionary& islands, std::map<std::string, std::string>& texts);
    // One push: exports and, when an island changed, uploads and waits (a frame at a time) for the
    // answer.
    engine::Routine PushIslandsData();
    // An upload was sent and its answer has not come yet.
    bool IsPushing() const { return _pushing; }
    // The key of an island's read-only copy in the game root ("Island03ReadOnly").
    static std::string ReadOnlyStorageKey(IslandId island);

    // Writes "LastSentIslandData", and "IslandCache" when the cache changed since it was last written.
    void Serialize();

    // After a pull the backend answered (not when the cache did).
    Event<void(const std::string& userId)> PullCompleteEvent;

private:
    engine::Routine SyncMyIslands();
    std::string ExportIsland(const std::string& islandName) const;
    bool HasIslandChanged(const std::string& islandName, const std::string& text) const;
    void ImportIsland(IslandId island, const StorageDictionary& grid);

    StorageDictionary _storage;
    StorageDictionary _gameRoot;
    GameSparksAuthenticator* _authenticator;     // not owned
    GameSparksIslandVisiting* _islandVisiting;   // not owned
    GameState* _gameState;                       // not owned
    LikeRegistrar* _likeRegistrar;               // not owned
    std::map<std::string, IslandsVisitingData> _islandCache;
    // The cache differs from what the tree holds under "IslandCache" (the entries read at
    // construction are written once, in their stored form).
    bool _islandCacheChanged = true;
    std::map<std::string, std::string> _lastSentIslandData;
    RoutineRunner* _routineRunner;               // not owned
    std::uint64_t _syncRoutine = 0;
    bool _pushing = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace kor
