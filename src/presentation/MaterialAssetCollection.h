// The scene-wide collection of the shared materials, one per MaterialType: how interface elements
// and sprites combine their colour with their picture (normal, greyscale for disabled buttons and
// greyed buildings, an added colour for the pulse of tiles), and whether the masks above an element
// clip it. The collection owns the materials; graphics and renderers point at them, so it lives as
// long as the scenes that draw with them.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "presentation/DictionaryAssetCollection.h"
#include "presentation/MaterialType.h"

namespace engine {
class GameObject;
}

namespace kor {

class MaterialAssetCollection final
    : public DictionaryAssetCollection<MaterialType, const engine::Material*, MaterialAssetCollection> {
public:
    using Materials = SerializableDictionary;

    // owned: the materials the entries point at, kept alive with the collection.
    MaterialAssetCollection(std::vector<std::optional<Materials>> entries,
                            std::vector<std::unique_ptr<engine::Material>> owned = {})
        : DictionaryAssetCollection(std::move(entries)), _owned(std::move(owned)) {}

    // Adds the collection with the game's materials (one for every member) to the object.
    static MaterialAssetCollection& AddTo(engine::GameObject& object);

    // The colour mode each member draws in.
    static engine::ColorMode ModeOf(MaterialType type);
    // Whether the masks above an element clip it: the clip members and the sprite members are
    // clipped, the transparent interface members draw over the masks' edges.
    static bool ClipsToMask(MaterialType type);

    // The material, or none for a member without one.
    const engine::Material* GetMaterial(MaterialType type) const {
        const engine::Material* const* material = GetAsset(type);
        return material != nullptr ? *material : nullptr;
    }
    // The material of the registered collection, or none when there is none.
    static const engine::Material* Find(MaterialType type) {
        return IsAvailable() ? Instance()->GetMaterial(type) : nullptr;
    }

private:
    std::vector<std::unique_ptr<engine::Material>> _owned;
};

}  // namespace kor
