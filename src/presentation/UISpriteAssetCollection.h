// The scene-wide collection of the shared interface icons (popup icons, chests, keys, walker balloon
// icons, frames and outlines), one per UISpriteType, drawn as ui/<member name> under content/sprites.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/config/TreasureChestType.h"
#include "foundation/config/tiles/WalkerBalloonType.h"
#include "presentation/DictionaryAssetCollection.h"
#include "presentation/UISpriteType.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace kor {

class SpriteLibrary;

class UISpriteAssetCollection final
    : public DictionaryAssetCollection<UISpriteType, const engine::Sprite*, UISpriteAssetCollection> {
public:
    using UISprite = SerializableDictionary;

    // library: where the entries' sprites come from, kept alive with the collection (none when their
    // owner outlives the collection anyway).
    explicit UISpriteAssetCollection(std::vector<std::optional<UISprite>> entries,
                                     std::shared_ptr<SpriteLibrary> library = nullptr)
        : DictionaryAssetCollection(std::move(entries)), _library(std::move(library)) {}

    // Adds the collection with the game's own icons to the object.
    static UISpriteAssetCollection& AddTo(engine::GameObject& object);

    // One entry per member whose picture exists (the library is not owned and must outlive the
    // collection's users).
    static std::vector<std::optional<UISprite>> EntriesOf(SpriteLibrary& sprites);

    // The icon, or none for a member without one.
    const engine::Sprite* GetSprite(UISpriteType type) const {
        const engine::Sprite* const* sprite = GetAsset(type);
        return sprite != nullptr ? *sprite : nullptr;
    }

    // The picture of a kind of chest; an unknown kind logs an error and has none.
    const engine::Sprite* GetChestSprite(TreasureChestType type) const;
    // The icon of a walker balloon: every balloon that asks the player to look at a building (and
    // the advisor's) shows the exclamation mark; an unknown kind logs an error and has none.
    const engine::Sprite* GetWalkerBalloonSprite(WalkerBalloonType type) const;
    // The sprite types of both, or none for an unknown kind (without a message).
    static std::optional<UISpriteType> ChestSpriteType(TreasureChestType type);
    static std::optional<UISpriteType> WalkerBalloonSpriteType(WalkerBalloonType type);

private:
    std::shared_ptr<SpriteLibrary> _library;
};

}  // namespace kor
