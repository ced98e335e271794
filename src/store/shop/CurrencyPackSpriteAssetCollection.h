// The pictures of the shop's gold and cash packs, one scene-wide collection keyed "gold1" .. "gold6"
// and "cash1" .. "cash6": the kind and the pack's place among its kind, counted from 1 (the larger
// the pack, the fuller the picture).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "presentation/DictionaryAssetCollection.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace kor {

class SpriteLibrary;

class CurrencyPackSpriteAssetCollection final
    : public DictionaryAssetCollection<std::string, const engine::Sprite*, CurrencyPackSpriteAssetCollection> {
public:
    // Pictures per kind.
    static constexpr int PackCount = 6;

    explicit CurrencyPackSpriteAssetCollection(std::vector<std::optional<SerializableDictionary>> entries)
        : DictionaryAssetCollection(std::move(entries)) {}

    // Adds the collection with the pictures "shop/packs/<key>" the library has (it outlives the collection).
    static CurrencyPackSpriteAssetCollection& AddTo(engine::GameObject& object, SpriteLibrary& sprites);

    // "gold" or "cash" and the pack's position counted from 1.
    static std::string KeyOf(bool gold, int index);
    // The picture through the scene's collection; none without the collection or the key.
    static const engine::Sprite* PictureOf(const std::string& key);
};

}  // namespace kor
