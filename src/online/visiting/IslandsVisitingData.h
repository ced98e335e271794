// What the game knows of one visited player: who it is, each of its islands' grid as save text (empty:
// no data, the island counts as locked), when the data arrived, and the figures its visiting
// heads-up display shows (level, progress within it, the city totals). The cache of visited players
// keeps one per player in the save.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "economy/properties/IslandId.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"
#include "online/GSData.h"

namespace kor {

class GameSparksJsonSchema;

class IslandsVisitingData {
public:
    static constexpr std::string_view UserIdKey = "UserId";
    static constexpr std::string_view IslandsKey = "Islands";
    static constexpr std::string_view TimestampKey = "Timestamp";
    static constexpr std::string_view DisplayNameKey = "DisplayName";
    static constexpr std::string_view LikesKey = "Likes";
    static constexpr std::string_view LevelKey = "Level";
    static constexpr std::string_view LevelProgressKey = "LevelProgress";
    static constexpr std::string_view HappinessKey = "Happiness";
    static constexpr std::string_view PopulationKey = "Population";
    static constexpr std::string_view HousingKey = "Housing";
    static constexpr std::string_view EmployeesKey = "Employees";
    static constexpr std::string_view JobsKey = "Jobs";

    // Records the visited player's like count the payload carried.
    using LikesRecorder = std::function<void(const std::string& userId, std::int32_t likes)>;

    IslandsVisitingData() = default;
    // A cache entry as stored; missing values take their defaults (no timestamp: always stale).
    explicit IslandsVisitingData(const StorageDictionary& storage);
    StorageDictionary Serialize() const;

    // Every field of a payload, required: "Islands" object, "Likes", "DisplayName", "Level",
    // "LevelProgress" and the five figures.
    static const GameSparksJsonSchema& Schema();
    // The data of a pulled payload (inline, or read from the downloaded file), stamped `now`; none
    // when it fails the schema, with the validator's message in `error`. The likes are recorded
    // only for a valid payload; an island the payload lacks gets the empty text.
    static std::optional<IslandsVisitingData> CreateFromResponseData(const LikesRecorder& recordLikes,
                                                                     const std::string& userId, const GSData& payload,
                                                                     DateTime now, std::string& error);

    // The island's grid text, or the empty text.
    const std::string& GetIslandData(IslandId island) const;
    bool IsIslandUnlocked(IslandId island) const { return !GetIslandData(island).empty(); }
    void SetIslandData(IslandId island, std::string text);

    std::string UserId;
    DateTime Timestamp;  // UTC, trusted clock; the minimum: no data yet
    std::string DisplayName;
    std::int32_t Level = 0;
    float LevelProgress = 0;  // within the level, 0 to 1
    std::int32_t Happiness = 0;
    std::int32_t Population = 0;
    std::int32_t Housing = 0;
    std::int32_t Employees = 0;
    std::int32_t Jobs = 0;

private:
    std::map<std::string, std::string> _islands;  // by island name ("Island01")
};

}  // namespace kor
