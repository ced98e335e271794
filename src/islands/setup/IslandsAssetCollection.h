// The islands' templates by island: for each, the template of the player's own island and the one of
// a visited player's read-only copy, which the islands view builds the island it opens from.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/properties/IslandId.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/setup/IslandBootstrapper.h"
#include "islands/setup/IslandSetup.h"
#include "presentation/DictionaryAssetCollection.h"

namespace engine {
class Transform;
}

namespace kor {

// What an island is built from: its layout, read from the template's source when the island is built,
// and the kind of its root, the player's own island or a visited player's read-only one.
class IslandTemplate {
public:
    using LayoutSource = std::function<std::optional<IslandSetup>()>;

    IslandTemplate(LayoutSource layout, bool readOnly) : _layout(std::move(layout)), _readOnly(readOnly) {}

    bool ReadOnly() const { return _readOnly; }
    // None when the source has no layout.
    std::optional<IslandSetup> Layout() const { return _layout ? _layout() : std::nullopt; }

    // The island's root under `parent`, named after the island ("Island01", a read-only one
    // "Island01ReadOnly"), its build begun over the layout with its dictionary of the game root under
    // that name (IslandBootstrapper::Continue finishes it). visitingUserId: whose island a read-only
    // one is.
    IslandBootstrapper& Begin(engine::Transform& parent, const IslandSetup& layout, StorageDictionary gameRoot,
                              const IslandBootstrapper::Services& services, std::string visitingUserId) const;

private:
    LayoutSource _layout;
    bool _readOnly;
};

// An island's two templates.
struct IslandPrefabs {
    IslandTemplate NormalPrefab;
    IslandTemplate ReadOnlyPrefab;
};

class IslandsAssetCollection final
    : public DictionaryAssetCollection<IslandId, IslandPrefabs, IslandsAssetCollection> {
public:
    using Islands = SerializableDictionary;
    using LayoutSource = std::function<std::optional<IslandSetup>(IslandId island)>;

    explicit IslandsAssetCollection(std::vector<std::optional<Islands>> entries)
        : DictionaryAssetCollection(std::move(entries)) {}

    // Both templates of every island, over the island's layout from the source (the layout files:
    // IslandLayoutReader::Load).
    static std::vector<std::optional<Islands>> Of(LayoutSource layouts);
};

}  // namespace kor
