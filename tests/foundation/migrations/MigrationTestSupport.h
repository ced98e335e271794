// Helpers of the migration tests: raw save trees written as nested initialiser lists (and the
// records several steps read: grid tiles, a player's level and experience), deep copies (the save
// tree shares its nodes, so a plain copy of a map would change along with it), paths into a tree,
// a map's keys in their order, and a content folder of the test's own for the parameters asset of
// step 2.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Resources.h"
#include "foundation/values/Decimal.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageValue.h"

namespace kor::testing {

using Entries = std::initializer_list<std::pair<std::string_view, StorageValue>>;

inline StorageValue Dict(Entries entries) { return StorageValue(std::make_shared<StorageMap>(entries)); }
inline StorageValue List(std::initializer_list<StorageValue> items) {
    return StorageValue(std::make_shared<StorageList>(items));
}
inline StorageValue Dec(std::string_view text) { return StorageValue(Decimal::Parse(text)); }

// A copy that shares no node with the original: through the save text, as a downloaded save is.
inline StorageMap DeepCopy(const StorageMap& map) {
    StorageMapPtr copy = Storage::StringToDict(Storage::DictToString(std::make_shared<StorageMap>(map)));
    return *copy;
}

// The value at a path of dictionary keys, or null when a step of the path is missing.
inline const StorageValue* At(const StorageMap& root, std::initializer_list<std::string_view> path) {
    const StorageMap* map = &root;
    const StorageValue* value = nullptr;
    for (std::string_view key : path) {
        if (map == nullptr) return nullptr;
        value = map->Find(key);
        if (value == nullptr) return nullptr;
        map = value->AsDictionary();
    }
    return value;
}

// The dictionary at a path; std::logic_error when the path does not lead to one.
inline StorageMap& MapAt(StorageMap& root, std::initializer_list<std::string_view> path) {
    StorageMap* map = &root;
    for (std::string_view key : path) {
        StorageValue* value = map->Find(key);
        map = value != nullptr ? value->AsDictionary() : nullptr;
        if (map == nullptr) throw std::logic_error("no dictionary at " + std::string(key));
    }
    return *map;
}

// The keys of a map in its order.
inline std::vector<std::string> Keys(const StorageMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.emplace_back(entry.Key());
    return keys;
}

// A cell of an island's "IsometricGrid": the prefab at index (u, v) with its building's record.
inline StorageValue Tile(std::string_view prefab, StorageValue gridTile, std::int32_t u = 0, std::int32_t v = 0) {
    return Dict({{"Index", Dict({{"U", u}, {"V", v}})},
                 {"Mirrored", false},
                 {"PrefabName", prefab},
                 {"GridTile", gridTile}});
}

// A save holding only the player's level and earned experience, as the experience steps read them.
inline StorageMap LevelSave(StorageValue level, StorageValue xp) {
    return StorageMap{{"GameState", Dict({{"Level", level}, {"EarnedBalance", Dict({{"XP", xp}})}})}};
}

// The earned experience of a save (null when absent).
inline const StorageValue* StoredXP(const StorageMap& save) { return At(save, {"GameState", "EarnedBalance", "XP"}); }

// Points the asset lookup at a temporary content folder for its lifetime.
class ScopedContentRoot {
public:
    explicit ScopedContentRoot(std::filesystem::path root) : _root(std::move(root)) {
        engine::Resources::SetContentRoot(_root);
    }
    ~ScopedContentRoot() { engine::Resources::SetContentRoot({}); }
    ScopedContentRoot(const ScopedContentRoot&) = delete;
    ScopedContentRoot& operator=(const ScopedContentRoot&) = delete;

    // Writes the step-2 parameters asset with the given text.
    void WriteParameters(std::string_view json) const {
        std::filesystem::create_directories(_root / "Migrators");
        std::ofstream(_root / "Migrators" / "GameMigratorVersion2Parameters.json", std::ios::binary) << json;
    }

private:
    std::filesystem::path _root;
};

}  // namespace kor::testing
