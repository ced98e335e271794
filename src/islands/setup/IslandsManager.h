// Which of the player's islands are unlocked, which island is open now, and whether the player is
// visiting another player's islands. It owns no scene objects: opening, closing and visiting change
// its state and raise events, and the islands view loads or unloads the island scene.
//
// Stored under the game root's "IslandsManager": "UnlockedIslands", a list of 32-bit island values.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/setup/IIslandVisitingData.h"
#include "economy/properties/IslandId.h"

namespace kor {

class GameStats;

class IslandsManager {
public:
    using VisitingStartedEventHandler = Callback<void()>;
    using VisitingStoppedEventHandler = Callback<void()>;
    using IslandUnlockedEventHandler = Callback<void(IslandId islandId)>;
    using IslandChangedEventHandler = Callback<void(IslandId islandId, bool isVisiting)>;

    static constexpr std::string_view UnlockedIslandsKey = "UnlockedIslands";
    static constexpr IslandId InitiallyUnlockedIslands[] = {IslandId::Island01};

    // Reads the unlocked set and unlocks the initial islands (a new game raises the statistics'
    // counter for them). The statistics and the visiting data are not owned; without the visiting
    // data (the online services not built) every visit fails at once.
    IslandsManager(StorageDictionary storage, GameStats& gameStats, IIslandVisitingData* islandVisitingManager);

    // A new island is added, counted and announced; an unlocked one changes nothing.
    void UnlockIsland(IslandId islandId);
    // Opens a valid island (also the current one again): event, then the analytics event.
    void OpenIsland(IslandId islandId);
    void CloseCurrentIsland();
    // Only at home: visiting at once; the pull's success announces it, its error ends the visit.
    void StartVisiting(const std::string& visitingUserId);
    // Only while visiting.
    void StopVisiting();

    // At home: in the unlocked set. Visiting: the visited player's data says so.
    bool IsUnlocked(IslandId islandId) const;
    bool IsVisiting() const { return _visitingUserId.has_value() && !_visitingUserId->empty(); }
    // The cache of other players' islands (not owned), or none.
    IIslandVisitingData* IslandVisitingData() const { return _islandVisitingManager; }
    std::int32_t IslandsUnlocked() const { return static_cast<std::int32_t>(_unlockedIslands.size()); }
    const std::set<IslandId>& UnlockedIslands() const { return _unlockedIslands; }

    IslandId CurrentIsland() const { return _currentIsland; }
    void SetCurrentIsland(IslandId islandId) { _currentIsland = islandId; }
    // Null (nullopt) at home after a stop; the empty text after a failed pull.
    const std::optional<std::string>& VisitingUserId() const { return _visitingUserId; }
    void SetVisitingUserId(std::optional<std::string> userId) { _visitingUserId = std::move(userId); }

    void Serialize() const;

    Event<void()> VisitingStartedEvent;
    Event<void()> VisitingStoppedEvent;
    Event<void(IslandId islandId)> IslandUnlockedEvent;
    Event<void(IslandId islandId, bool isVisiting)> IslandChangedEvent;

private:
    StorageDictionary _storage;
    GameStats* _gameStats;                        // not owned
    IIslandVisitingData* _islandVisitingManager;  // not owned
    std::set<IslandId> _unlockedIslands;
    IslandId _currentIsland = IslandId::None;
    std::optional<std::string> _visitingUserId;
};

}  // namespace kor
