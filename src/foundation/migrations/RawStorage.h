// Exact-kind lookups in the raw dictionaries that the save migration steps edit. A step runs before
// any manager exists and must not guess: a key holds "an integer" only when it holds exactly a
// 32-bit signed integer, a dictionary only when it holds a dictionary node, and so on; every other
// kind reads as absent (null here), so the step leaves that part of the tree alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/values/Decimal.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageValue.h"

namespace kor {

struct RawStorage {
    // The keys of the islands' dictionaries in the game root, in the order the steps visit them
    // (the names of the island identifiers).
    static constexpr std::array<std::string_view, 9> IslandKeys{
        "Island01", "Island02", "Island03", "Island04", "Island05", "Island06", "Island07", "Island08", "Island09",
    };

    static StorageMap* Dictionary(StorageValue* value) { return value != nullptr ? value->AsDictionary() : nullptr; }
    static StorageMap* Dictionary(StorageValue& value) { return value.AsDictionary(); }
    static StorageMap* Dictionary(StorageMap& map, std::string_view key) { return Dictionary(map.Find(key)); }

    static StorageList* List(StorageMap& map, std::string_view key) {
        StorageValue* value = map.Find(key);
        return value != nullptr ? value->AsList() : nullptr;
    }

    template <ExactStorable T>
    static T* Get(StorageMap& map, std::string_view key) {
        StorageValue* value = map.Find(key);
        return value != nullptr ? value->TryGet<T>() : nullptr;
    }

    static std::int32_t* Int(StorageMap& map, std::string_view key) { return Get<std::int32_t>(map, key); }
    static kor::Decimal* Decimal(StorageMap& map, std::string_view key) { return Get<kor::Decimal>(map, key); }
    static bool* Bool(StorageMap& map, std::string_view key) { return Get<bool>(map, key); }
    static std::string* String(StorageMap& map, std::string_view key) { return Get<std::string>(map, key); }

    // An integer that counts as 0 when absent or of another kind.
    static std::int32_t IntOrZero(StorageMap& map, std::string_view key) {
        const std::int32_t* value = Int(map, key);
        return value != nullptr ? *value : 0;
    }

    // 32-bit sums of stored counters wrap around like the stored integers always have, instead of
    // overflowing into undefined behaviour on a corrupt save.
    static std::int32_t WrappingAdd(std::int32_t a, std::int64_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(a) + b));
    }

    // The player's level and earned experience as the experience steps read them: "GameState"'s
    // "Level" (an integer) and the "XP" (a decimal) of its "EarnedBalance", where the step rewrites it.
    struct LevelExperience {
        std::int32_t Level;
        kor::Decimal XP;
        StorageMap* EarnedBalance;
    };
    // Absent when any of them is missing or of another kind.
    static std::optional<LevelExperience> Experience(StorageMap& storageRoot) {
        StorageMap* gameState = Dictionary(storageRoot, "GameState");
        if (gameState == nullptr) return std::nullopt;
        const std::int32_t* level = Int(*gameState, "Level");
        if (level == nullptr) return std::nullopt;
        StorageMap* earned = Dictionary(*gameState, "EarnedBalance");
        if (earned == nullptr) return std::nullopt;
        const kor::Decimal* xp = Decimal(*earned, "XP");
        if (xp == nullptr) return std::nullopt;
        return LevelExperience{*level, *xp, earned};
    }

    // The key of a cell or block index: "(u,v)".
    static std::string IndexKey(std::int32_t u, std::int32_t v) {
        return "(" + std::to_string(u) + "," + std::to_string(v) + ")";
    }
};

}  // namespace kor
