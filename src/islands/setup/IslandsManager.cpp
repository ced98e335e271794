/*
 * Keeps the set of unlocked islands, the open island and the visited player's id, and announces
 * their changes through events. The constructor fills the set from storage and Serialize writes it
 * back, so an unlock made in between lives only in memory until then. Each change is put in the
 * fields before its event goes out, because listeners read the state back through the getters.
 */
#include "islands/setup/IslandsManager.h"

#include <vector>

#include "economy/statistics/GameStats.h"
#include "economy/properties/IslandExtensions.h"
#include "analytics/Analytics.h"

namespace kor {

IslandsManager::IslandsManager(StorageDictionary storage, GameStats& gameStats,
                               IIslandVisitingData* islandVisitingManager)
    : _storage(std::move(storage)), _gameStats(&gameStats), _islandVisitingManager(islandVisitingManager) {
    for (std::int32_t value : _storage.GetList<std::int32_t>(UnlockedIslandsKey))
        _unlockedIslands.insert(static_cast<IslandId>(value));
    // Runs after the stored list is read, so an initial island already in it is not counted a
    // second time.
    for (IslandId island : InitiallyUnlockedIslands) UnlockIsland(island);
}

void IslandsManager::UnlockIsland(IslandId islandId) {
    if (!_unlockedIslands.insert(islandId).second) return;
    _gameStats->AddIslandUnlocked();
    IslandUnlockedEvent.Invoke(islandId);
}

void IslandsManager::OpenIsland(IslandId islandId) {
    if (!IslandExtensions::IsValid(islandId)) return;
    _currentIsland = islandId;
    IslandChangedEvent.Invoke(islandId, IsVisiting());
    Analytics::IslandOpened(ToString(islandId));
}

void IslandsManager::CloseCurrentIsland() {
    if (!IslandExtensions::IsValid(_currentIsland)) return;
    _currentIsland = IslandId::None;
    IslandChangedEvent.Invoke(IslandId::None, IsVisiting());
}

void IslandsManager::StartVisiting(const std::string& visitingUserId) {
    if (IsVisiting()) return;
    // Set before the pull, so IsVisiting() already holds while the data is on its way and a second
    // StartVisiting is ignored.
    _visitingUserId = visitingUserId;
    if (_islandVisitingManager == nullptr) {
        _visitingUserId = std::string();
        return;
    }
    _islandVisitingManager->PullIslandsData(
        visitingUserId, Callback<void()>([this] { VisitingStartedEvent.Invoke(); }),
        Callback<void()>([this] { _visitingUserId = std::string(); }));
}

void IslandsManager::StopVisiting() {
    if (!IsVisiting()) return;
    _visitingUserId.reset();
    VisitingStoppedEvent.Invoke();
}

bool IslandsManager::IsUnlocked(IslandId islandId) const {
    if (!IsVisiting()) return _unlockedIslands.contains(islandId);
    if (_islandVisitingManager == nullptr) return false;
    // Both are asked, as the cache may count the questions.
    const bool available = _islandVisitingManager->VisitingIslandDataAvaible(*_visitingUserId);
    const bool unlocked = _islandVisitingManager->IsUnlocked(islandId, *_visitingUserId);
    return available && unlocked;
}

// The set iterates in ascending order without duplicates, so the stored list is sorted whatever
// the order of unlocking.
void IslandsManager::Serialize() const {
    std::vector<std::int32_t> values;
    for (IslandId island : _unlockedIslands) values.push_back(static_cast<std::int32_t>(island));
    _storage.SetList(UnlockedIslandsKey, values);
}

}  // namespace kor
