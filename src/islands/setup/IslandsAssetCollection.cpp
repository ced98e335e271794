/*
 * Starts islands from templates, as the player's own or as a read-only one. Of pairs both
 * templates for each island around one layout source; Begin creates the object, adds the matching
 * bootstrapper and starts it.
 */
#include "islands/setup/IslandsAssetCollection.h"

#include <utility>

#include "economy/properties/IslandExtensions.h"
#include "engine/core/GameObject.h"
#include "islands/setup/ReadOnlyIslandBootstrapper.h"

namespace kor {

IslandBootstrapper& IslandTemplate::Begin(engine::Transform& parent, const IslandSetup& layout, StorageDictionary gameRoot,
                                          const IslandBootstrapper::Services& services, std::string visitingUserId) const {
    // One name serves the object and its storage, keeping a read-only island's data apart from the
    // player's own.
    const std::string name = _readOnly ? layout.ReadOnlyIslandName() : layout.IslandName();
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    if (_readOnly) {
        auto& readOnly = object.AddComponent<ReadOnlyIslandBootstrapper>();
        readOnly.Begin(layout, gameRoot.GetStorageDict(name), services, std::move(visitingUserId));
        return readOnly;
    }
    auto& island = object.AddComponent<IslandBootstrapper>();
    island.Begin(layout, gameRoot.GetStorageDict(name), services);
    return island;
}

std::vector<std::optional<IslandsAssetCollection::Islands>> IslandsAssetCollection::Of(LayoutSource layouts) {
    std::vector<std::optional<Islands>> entries;
    for (IslandId island : IslandExtensions::AllIslandIds) {
        // Captures copies, so the source outlives this call. Layouts are fetched when a template
        // asks; an empty source gives nullopt.
        IslandTemplate::LayoutSource layout = [layouts, island]() -> std::optional<IslandSetup> {
            return layouts ? layouts(island) : std::nullopt;
        };
        entries.emplace_back(Islands(island, IslandPrefabs{IslandTemplate(layout, false), IslandTemplate(layout, true)}));
    }
    return entries;
}

}  // namespace kor
