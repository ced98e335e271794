/*
 * Moves island grids in two directions. Outwards, a routine started by the constructor exports the
 * player's islands at intervals and uploads them when a text differs from the last one sent.
 * Inwards, PullIslandsData fills the cache for a player, and LoadVisitingIslandData then copies
 * one island from it into the game root, so the pull must have succeeded at some time before the
 * load. Backend answers arrive through callbacks that may outlive the manager, so each of them
 * checks a shared token before touching it.
 */
#include "online/visiting/IslandVisitingManager.h"

#include "economy/properties/IslandExtensions.h"
#include "economy/state/GameState.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageController.h"
#include "foundation/time/AntiCheatDateTime.h"
#include "online/auth/GameSparksAuthenticator.h"
#include "online/backend/GameSparksException.h"
#include "online/backend/GameSparksUtils.h"
#include "online/visiting/GameSparksIslandVisiting.h"

namespace kor {

IslandVisitingManager::IslandVisitingManager(StorageDictionary storage, GameSparksAuthenticator& authenticator,
                                             GameSparksIslandVisiting& islandVisiting, GameState& gameState,
                                             LikeRegistrar& likeRegistrar, RoutineRunner& routineRunner,
                                             StorageDictionary gameRoot)
    : _storage(std::move(storage)),
      _gameRoot(std::move(gameRoot)),
      _authenticator(&authenticator),
      _islandVisiting(&islandVisiting),
      _gameState(&gameState),
      _likeRegistrar(&likeRegistrar),
      _routineRunner(&routineRunner) {
    _islandCache = _storage.GetDictionaryModels(IslandCacheKey,
                                                [](const StorageDictionary& entry) { return IslandsVisitingData(entry); });
    _lastSentIslandData = _storage.GetDictionary<std::string>(LastSentIslandDataKey);
    // The id is kept so that the destructor can stop the routine.
    _syncRoutine = _routineRunner->StartCoroutine(SyncMyIslands()).Value;
}

IslandVisitingManager::~IslandVisitingManager() {
    *_alive = false;
    // The routine works on this object's members, so it must not be resumed after destruction.
    // Callbacks still waiting for the backend are stopped differently: their weak pointers expire
    // when the token is destroyed with the members.
    if (_syncRoutine != 0) _routineRunner->StopCoroutine(RoutineRunner::RoutineId{_syncRoutine});
}

std::string IslandVisitingManager::ReadOnlyStorageKey(IslandId island) { return ToString(island) + std::string(ReadOnlySuffix); }

engine::Routine IslandVisitingManager::SyncMyIslands() {
    // Waits a frame first, so that no export runs from within the constructor.
    co_yield engine::NextFrame();
    for (;;) {
        if (_authenticator->CurrentAuthentication().IsAuthenticated()) {
            // The pause below starts only after the push has ended, so this loop never has two
            // uploads under way. The sign-in state is read anew in each round.
            co_yield PushIslandsData();
            co_yield engine::WaitForSecondsRealtime(SignedInCheckSeconds);
        } else {
            co_yield engine::WaitForSecondsRealtime(SignedOutCheckSeconds);
        }
    }
}

std::string IslandVisitingManager::ExportIsland(const std::string& islandName) const {
    const StorageDictionary grid = _gameRoot.GetStorageDict(islandName).GetStorageDict(IsometricGridKey);
    // An island without a stored grid exports as an empty text, the same value HasIslandChanged
    // assumes for an island never sent. Islands the player has not started therefore cause no
    // upload.
    if (grid.InternalDictionary()->Empty()) return std::string();
    return StorageController::StorageToString(grid);
}

bool IslandVisitingManager::HasIslandChanged(const std::string& islandName, const std::string& text) const {
    auto it = _lastSentIslandData.find(islandName);
    return (it != _lastSentIslandData.end() ? it->second : std::string()) != text;
}

bool IslandVisitingManager::ExportIslands(StorageDictionary& islands, std::map<std::string, std::string>& texts) {
    bool changed = false;
    StorageDictionary grids;
    for (IslandId island : IslandExtensions::AllIslandIds) {
        const std::string name = ToString(island);
        std::string text = ExportIsland(name);
        // The loop goes on after the first difference, because an upload carries all islands and
        // not just the changed one.
        if (HasIslandChanged(name, text)) changed = true;
        grids.Set(name, text);
        // The text is moved away here, so this must stay after the comparison and the copy into
        // the grids.
        texts[name] = std::move(text);
    }
    islands.Set(IslandsVisitingData::IslandsKey, grids);
    // These figures travel with the grids but do not affect the result: a new level alone, with
    // all grids unchanged, sends nothing.
    islands.Set(IslandsVisitingData::LevelKey, _gameState->Level());
    islands.Set(IslandsVisitingData::LevelProgressKey, _gameState->LevelProgress());
    islands.Set(IslandsVisitingData::HappinessKey, _gameState->GlobalHappiness());
    islands.Set(IslandsVisitingData::PopulationKey, _gameState->GlobalPopulation());
    islands.Set(IslandsVisitingData::HousingKey, _gameState->GlobalHousing());
    islands.Set(IslandsVisitingData::EmployeesKey, _gameState->GlobalEmployees());
    islands.Set(IslandsVisitingData::JobsKey, _gameState->GlobalJobs());
    return changed;
}

engine::Routine IslandVisitingManager::PushIslandsData() {
    StorageDictionary islands;
    // Shared with the success callback, so that what gets recorded is exactly what was uploaded.
    // If the player builds while the answer is pending, the next check compares the new grid with
    // the uploaded text and sends again.
    auto texts = std::make_shared<std::map<std::string, std::string>>();
    if (!ExportIslands(islands, *texts)) co_return;
    // On the heap because the routine can be stopped while the request is still open; the callback
    // then still has a valid flag to set.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<bool> alive = _alive;
    _pushing = true;
    _islandVisiting->PushIslandData(
        islands,
        [this, alive, answered, texts] {
            *answered = true;
            // Only what the backend stored counts as sent.
            if (!alive.expired()) _lastSentIslandData = *texts;
        },
        [answered](const GameSparksException& error) {
            *answered = true;
            GameSparksUtils::LogGameSparksError(error);
        });
    while (!*answered) co_yield engine::NextFrame();
    // Reached after a success and after an error alike.
    _pushing = false;
}

void IslandVisitingManager::PullIslandsData(const std::string& userId, Callback<void()> onSuccess,
                                            Callback<void()> onError) {
    auto it = _islandCache.find(userId);
    // An entry pulled on Monday at 10:00 UTC still serves at 09:59 on Tuesday; from 10:00 on the
    // backend is asked again. An entry without a timestamp is never taken as fresh.
    if (it != _islandCache.end() && it->second.Timestamp != DateTime::MinValue &&
        it->second.Timestamp.AddDays(CacheRetentionDays) > AntiCheatDateTime::UtcNow()) {
        // From the cache, the callback runs before this method returns; callers must be ready for
        // that as well as for a later answer.
        if (onSuccess) onSuccess();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _islandVisiting->PullIslandData(
        *_likeRegistrar, userId,
        [this, alive, userId, onSuccess](IslandsVisitingData data) {
            if (alive.expired()) return;
            // Stored before the event and the callback, so that whoever they reach can read or
            // load the new data at once.
            _islandCache.insert_or_assign(userId, std::move(data));
            _islandCacheChanged = true;
            PullCompleteEvent.Invoke(userId);
            if (onSuccess) onSuccess();
        },
        [alive, onError](const GameSparksException& error) {
            // The error is logged even if the manager is gone, but the caller is told only while
            // it exists. An older cached entry is left in place after a failed pull.
            GameSparksUtils::LogGameSparksError(error);
            if (!alive.expired() && onError) onError();
        });
}

const IslandsVisitingData* IslandVisitingManager::GetIslandsVisitingData(const std::string& userId) const {
    // The age of the entry is not checked here, so data older than a day is still returned. A
    // later pull for the same player overwrites the entry the pointer leads to.
    auto it = _islandCache.find(userId);
    return it != _islandCache.end() ? &it->second : nullptr;
}

bool IslandVisitingManager::VisitingIslandDataAvaible(const std::string& userId) const {
    return _islandCache.contains(userId);
}

bool IslandVisitingManager::IsUnlocked(IslandId island, const std::string& userId) const {
    const IslandsVisitingData* data = GetIslandsVisitingData(userId);
    // A player who is not in the cache counts as having every island locked.
    return data != nullptr && data->IsIslandUnlocked(island);
}

void IslandVisitingManager::ImportIsland(IslandId island, const StorageDictionary& grid) {
    // There is one read-only copy per island, so loading another player's island replaces the one
    // before. The separate key keeps visited grids apart from the player's own, which ExportIsland
    // reads under the plain island name.
    _gameRoot.GetStorageDict(ReadOnlyStorageKey(island)).Set(IsometricGridKey, grid);
}

bool IslandVisitingManager::LoadVisitingIslandData(IslandId island, const std::string& userId) {
    const IslandsVisitingData* data = GetIslandsVisitingData(userId);
    if (data == nullptr) return false;
    // True means only that the player is cached; an island without data is imported from an empty
    // text. IsUnlocked answers the other question.
    ImportIsland(island, StorageController::StringToStorage(data->GetIslandData(island)));
    return true;
}

void IslandVisitingManager::Serialize() {
    // The second test covers a tree that lacks the key, where the cache must be written even
    // though nothing changed.
    if (_islandCacheChanged || !_storage.Contains(IslandCacheKey)) {
        StorageDictionary cache;
        for (const auto& [userId, data] : _islandCache) cache.Set(userId, data.Serialize());
        _storage.Set(IslandCacheKey, cache);
        _islandCacheChanged = false;
    }
    _storage.SetDictionary(LastSentIslandDataKey, _lastSentIslandData);
}

}  // namespace kor
