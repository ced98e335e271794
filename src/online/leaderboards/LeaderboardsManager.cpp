/*
 * Serves four leaderboards from stored caches and refetches each when it has expired. The
 * constructor loads every cache and pairs it with the backend call that renews it. A request then
 * ends in an event carrying fresh or stale rows, or in an error event. Backend replies pass
 * through wrappers that test a shared liveness token, because they can outlast the manager. A
 * coroutine guarded by the same token posts the player's score at intervals.
 */
#include "online/leaderboards/LeaderboardsManager.h"

#include <utility>

#include "economy/state/GameState.h"
#include "economy/statistics/GameStats.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Log.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksUtils.h"
#include "online/leaderboards/GameSparksLeaderboards.h"

namespace kor {

// The expiry moment itself no longer counts as fresh. A default cache expires at
// DateTime::MinValue, so the first request for it leads to a fetch.
bool LeaderboardsManager::Cache::IsValid() const { return AntiCheatDateTime::UtcNow() < ExpirationDate; }

// These strings name saved data. Only the global ones end in "Cache"; making them uniform would
// lose the country caches already stored.
std::string_view LeaderboardsManager::CacheKey(LeaderboardType type) {
    switch (type) {
        case LeaderboardType::GlobalTop: return "GlobalTopCache";
        case LeaderboardType::GlobalAround: return "GlobalAroundCache";
        case LeaderboardType::CountryTop: return "CountryTop";
        case LeaderboardType::CountryAround: return "CountryAround";
    }
    // Reached only by a value outside the enum, which gets the first type's key, just as
    // GetCachedLeaderboard gives it the first slot.
    return "GlobalTopCache";
}

LeaderboardsManager::LeaderboardsManager(GameStats& gameStats, GameState& gameState,
                                         const GameSparksAuthenticator& authenticator,
                                         GameSparksLeaderboards& leaderboards, ILikeCounts* likes,
                                         RoutineRunner& routineRunner)
    : _storage(StorageController::GameRoot().GetStorageDict(StorageKey)),
      _gameStats(&gameStats),
      _gameState(&gameState),
      _authenticator(&authenticator),
      _leaderboards(&leaderboards),
      _likes(likes),
      _routineRunner(&routineRunner) {
    // The like cache is asked for when a reply arrives: none once the game that asked has ended.
    const std::weak_ptr<bool> alive = _alive;
    // Captures the token and the pointer instead of the manager, so it can still be called after
    // the manager is destroyed.
    GameSparksLeaderboards::LikesSource source = [alive, likes]() -> ILikeCounts* {
        return alive.expired() ? nullptr : likes;
    };
    // Fills the slot whose index is the enum value. Each type has to be registered here, or its
    // Fetch stays empty and calling it throws.
    const auto fetch = [this](LeaderboardType type, std::function<void(FetchDone)> call) {
        CachedLeaderboard& cached = _cached[static_cast<std::size_t>(type)];
        cached.Type = type;
        cached.Current = LoadCache(CacheKey(type));
        cached.Fetch = std::move(call);
    };
    fetch(LeaderboardType::GlobalTop, [this, source](FetchDone done) {
        _leaderboards->GetGlobalTop(source, LeaderboardTopItemCount, Fetched(done), Failed(done));
    });
    fetch(LeaderboardType::GlobalAround, [this, source](FetchDone done) {
        _leaderboards->GetGlobalAroundUser(source, LeaderboardAroundPadding, Fetched(done), Failed(done));
    });
    // The country code is read when the fetch runs, not when this lambda is made.
    fetch(LeaderboardType::CountryTop, [this, source](FetchDone done) {
        _leaderboards->GetCountryTop(source, LeaderboardTopItemCount, _countryCode, Fetched(done), Failed(done));
    });
    fetch(LeaderboardType::CountryAround, [this, source](FetchDone done) {
        _leaderboards->GetCountryAroundUser(source, LeaderboardAroundPadding, _countryCode, Fetched(done), Failed(done));
    });
    _routineRunner->StartCoroutine(SyncRoutine());
}

LeaderboardsManager::~LeaderboardsManager() { Release(); }

// The manager holds the only strong reference to the token, so the reset expires every weak copy
// at once: reply wrappers, the likes source and the score routine. Further calls, including the
// destructor's, do nothing.
void LeaderboardsManager::Release() {
    if (_released) return;
    _released = true;
    _alive.reset();
}

// The done callback holds raw pointers to the manager and its slot, so the token must be tested
// before it is called.
std::function<void(Leaderboard)> LeaderboardsManager::Fetched(const FetchDone& done) const {
    return [alive = std::weak_ptr<bool>(_alive), done](Leaderboard leaderboard) {
        if (!alive.expired()) done(std::move(leaderboard));
    };
}

// The error is logged even after release, as that touches no member; only the callback is dropped.
std::function<void(const GameSparksException&)> LeaderboardsManager::Failed(const FetchDone& done) const {
    return [alive = std::weak_ptr<bool>(_alive), done](const GameSparksException& error) {
        GameSparksUtils::LogGameSparksError(error);
        if (!alive.expired()) done(std::nullopt);
    };
}

// With nothing stored under the key, the result is an empty leaderboard that has already expired.
LeaderboardsManager::Cache LeaderboardsManager::LoadCache(std::string_view key) const {
    Cache cache;
    if (!_storage.Contains(key)) return cache;
    const StorageDictionary stored = _storage.GetStorageDict(key);
    // A cache stored without its date counts as expired at once.
    cache.ExpirationDate = stored.Contains(ExpirationDateKey) ? stored.GetDateTime(ExpirationDateKey, DateTime::MinValue)
                                                              : AntiCheatDateTime::UtcNow();
    if (stored.Contains(LeaderboardKey))
        cache.Leaderboard = kor::Leaderboard(stored.GetStorageDict(LeaderboardKey), _authenticator);
    return cache;
}

// Writes all four slots, empty ones included. The failure pause is not stored, so after a restart
// an expired leaderboard can be fetched at once.
void LeaderboardsManager::Serialize() const {
    for (const CachedLeaderboard& cached : _cached) {
        StorageDictionary cache;
        cache.Set(ExpirationDateKey, cached.Current.ExpirationDate);
        cache.Set(LeaderboardKey, cached.Current.Leaderboard.Serialize());
        _storage.Set(CacheKey(cached.Type), cache);
    }
}

LeaderboardsManager::CachedLeaderboard& LeaderboardsManager::GetCachedLeaderboard(LeaderboardType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= _cached.size()) {
        engine::Log::Error("No leaderboard could be found for type '" + std::to_string(static_cast<int>(type)) + "'");
        return _cached[0];
    }
    return _cached[index];
}

// The cast is sound because the other overload changes nothing; it only looks up the slot.
const LeaderboardsManager::CachedLeaderboard& LeaderboardsManager::GetCachedLeaderboard(LeaderboardType type) const {
    return const_cast<LeaderboardsManager*>(this)->GetCachedLeaderboard(type);
}

bool LeaderboardsManager::HasCachedLeaderboard(LeaderboardType type) const {
    return !GetCachedLeaderboard(type).Current.Leaderboard.IsEmpty();
}

void LeaderboardsManager::GetLeaderboard(LeaderboardType type) { Request(GetCachedLeaderboard(type)); }

// The order of the tests matters: a running fetch answers for everyone, then a fresh cache, then
// the failure pause. Rows fetched at 12:00 are served until 12:05. If the fetch at 12:05 fails,
// requests before 12:06 get the stale rows or an error event, and the next one after that fetches
// again.
void LeaderboardsManager::Request(CachedLeaderboard& cached) {
    if (cached.IsUpdating) return;
    if (cached.Current.IsValid()) {
        LeaderboardChangedEvent.Invoke(cached.Type, cached.Current.Leaderboard);
        return;
    }
    if (AntiCheatDateTime::UtcNow() < cached.FailureCooldownTime) {
        FallBack(cached);
        return;
    }
    cached.IsUpdating = true;
    // The pointer stays valid while the manager lives, since the slots sit in a fixed array and
    // the manager cannot be copied.
    CachedLeaderboard* target = &cached;
    cached.Fetch([this, target](std::optional<Leaderboard> fetched) {
        // Cleared before any event goes out, so that a handler asking for this type again is not
        // turned away as if the fetch still ran.
        target->IsUpdating = false;
        // Both periods count from the arrival of the reply, not from the request.
        const DateTime now = AntiCheatDateTime::UtcNow();
        if (fetched) {
            target->Current = Cache{std::move(*fetched), now.AddMinutes(CacheExpirationMinutes)};
            LeaderboardChangedEvent.Invoke(target->Type, target->Current.Leaderboard);
        } else {
            target->FailureCooldownTime = now.AddMinutes(FailureExpirationMinutes);
            FallBack(*target);
        }
    });
}

void LeaderboardsManager::FallBack(CachedLeaderboard& cached) {
    // A stale leaderboard beats none.
    if (!cached.Current.Leaderboard.IsEmpty())
        LeaderboardChangedEvent.Invoke(cached.Type, cached.Current.Leaderboard);
    else
        LeaderboardErrorEvent.Invoke(cached.Type);
}

// The token copy lives in the coroutine's own frame, so the loop test after each wait reads no
// member of a manager that may be gone. While signed out, a round posts nothing and the next try
// comes a full interval later.
engine::Routine LeaderboardsManager::SyncRoutine() {
    const std::weak_ptr<bool> alive = _alive;
    while (!alive.expired()) {
        if (_authenticator->CurrentAuthentication().IsAuthenticated()) {
            _leaderboards->PostScore(_gameStats->GetIslandScore(), _gameState->GlobalPopulation(), _gameState->Level(),
                                     _countryCode, nullptr,
                                     [](const GameSparksException& error) { GameSparksUtils::LogGameSparksError(error); });
        }
        co_yield engine::WaitForSecondsRealtime(SyncScoreInterval);
    }
}

}  // namespace kor
