// The game's leaderboards: one cached leaderboard per type, served while its cache is fresh (5
// minutes after a fetch) and fetched again after that, with a 1-minute pause after a failed fetch in
// which the stale leaderboard (if any) is served. Answers come through LeaderboardChangedEvent and
// LeaderboardErrorEvent, so callers that ask while a fetch runs learn its result too. The caches and
// their expiry dates are stored in the game root's "LeaderboardsManager" dictionary and survive a
// restart. While signed in, the player's island score, population and level are posted as soon as
// the manager is built and every 300 real seconds after.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "online/leaderboards/Leaderboard.h"
#include "online/leaderboards/LeaderboardType.h"

namespace kor {

class GameSparksAuthenticator;
class GameSparksException;
class GameSparksLeaderboards;
class GameState;
class GameStats;
class ILikeCounts;
class RoutineRunner;

using LeaderboardChangedEventHandler = Callback<void(LeaderboardType type, const Leaderboard& leaderboard)>;
using LeaderboardErrorEventHandler = Callback<void(LeaderboardType type)>;

class LeaderboardsManager {
public:
    static constexpr std::int32_t LeaderboardTopItemCount = 100;
    static constexpr std::int32_t LeaderboardAroundPadding = 50;
    static constexpr float SyncScoreInterval = 300.0f;  // real seconds
    static constexpr double CacheExpirationMinutes = 5;
    static constexpr double FailureExpirationMinutes = 1;
    // The like-count cache keeps this many entries beyond the friend list.
    static constexpr std::int32_t MaxLeaderboardItems = 400;
    static constexpr std::string_view StorageKey = "LeaderboardsManager";
    static constexpr std::string_view ExpirationDateKey = "ExpirationDate";
    static constexpr std::string_view LeaderboardKey = "Leaderboard";

    // A leaderboard and when it stops being fresh (trusted UTC).
    struct Cache {
        kor::Leaderboard Leaderboard;
        DateTime ExpirationDate = DateTime::MinValue;
        bool IsValid() const;
    };

    // None is owned; all outlive the manager. `likes` may be null (no like-count cache yet). The
    // manager takes the game root's "LeaderboardsManager" dictionary itself.
    LeaderboardsManager(GameStats& gameStats, GameState& gameState,
                        const GameSparksAuthenticator& authenticator, GameSparksLeaderboards& leaderboards,
                        ILikeCounts* likes, RoutineRunner& routineRunner);
    ~LeaderboardsManager();
    LeaderboardsManager(const LeaderboardsManager&) = delete;
    LeaderboardsManager& operator=(const LeaderboardsManager&) = delete;

    // The outcome arrives through the events (or, while a fetch of the type runs, those of that fetch).
    void GetLeaderboard(LeaderboardType type);
    // The type's cached leaderboard has rows, fresh or not.
    bool HasCachedLeaderboard(LeaderboardType type) const;
    void Serialize() const;
    // Ends the score posts and drops the answers of fetches still running.
    void Release();

    // The storage key of a type's cache.
    static std::string_view CacheKey(LeaderboardType type);
    // The type's current cache (tests, and the popup's own row).
    Cache& CacheOf(LeaderboardType type) { return GetCachedLeaderboard(type).Current; }

    Event<void(LeaderboardType, const Leaderboard&)> LeaderboardChangedEvent;
    Event<void(LeaderboardType)> LeaderboardErrorEvent;

private:
    using FetchDone = std::function<void(std::optional<kor::Leaderboard> fetched)>;

    struct CachedLeaderboard {
        LeaderboardType Type = LeaderboardType::GlobalTop;
        Cache Current;
        std::function<void(FetchDone done)> Fetch;
        bool IsUpdating = false;
        DateTime FailureCooldownTime = DateTime::MinValue;
    };

    CachedLeaderboard& GetCachedLeaderboard(LeaderboardType type);
    const CachedLeaderboard& GetCachedLeaderboard(LeaderboardType type) const;
    void Request(CachedLeaderboard& cached);
    void FallBack(CachedLeaderboard& cached);
    Cache LoadCache(std::string_view key) const;
    engine::Routine SyncRoutine();
    std::function<void(kor::Leaderboard)> Fetched(const FetchDone& done) const;
    std::function<void(const GameSparksException&)> Failed(const FetchDone& done) const;

    StorageDictionary _storage;
    GameStats* _gameStats;                          // not owned
    GameState* _gameState;                          // not owned
    const GameSparksAuthenticator* _authenticator;  // not owned
    GameSparksLeaderboards* _leaderboards;          // not owned
    ILikeCounts* _likes;                            // not owned; may be null
    RoutineRunner* _routineRunner;                  // not owned
    // Sent with the country reads and the post; nothing in this game sets it.
    std::optional<std::string> _countryCode;
    std::array<CachedLeaderboard, 4> _cached;
    // Replies of the backend may arrive after the manager is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _released = false;
};

}  // namespace kor
