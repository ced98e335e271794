/*
 * Builds the scene's collection of pack pictures and looks them up by key. AddTo and the callers
 * of PictureOf both form their keys with KeyOf, which keeps the two sides matching.
 */
#include "store/shop/CurrencyPackSpriteAssetCollection.h"

#include "engine/core/GameObject.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

CurrencyPackSpriteAssetCollection& CurrencyPackSpriteAssetCollection::AddTo(engine::GameObject& object,
                                                                            SpriteLibrary& sprites) {
    std::vector<std::optional<SerializableDictionary>> entries;
    for (const bool gold : {true, false})
        for (int index = 0; index < PackCount; ++index) {
            const std::string key = KeyOf(gold, index);
            // A picture the library lacks is left out, so PictureOf later finds no entry for its
            // key.
            if (const engine::Sprite* sprite = sprites.Get("shop/packs/" + key)) entries.emplace_back(SerializableDictionary(key, sprite));
        }
    return object.AddComponent<CurrencyPackSpriteAssetCollection>(std::move(entries));
}

std::string CurrencyPackSpriteAssetCollection::KeyOf(bool gold, int index) {
    // The range is not checked: index 6 gives "gold7", a key AddTo does not register.
    return std::string(gold ? "gold" : "cash") + std::to_string(index + 1);
}

const engine::Sprite* CurrencyPackSpriteAssetCollection::PictureOf(const std::string& key) {
    if (!IsAvailable()) return nullptr;
    // GetAsset returns a pointer to the stored sprite pointer, hence the null check before reading
    // it.
    const engine::Sprite* const* sprite = Instance()->GetAsset(key);
    return sprite != nullptr ? *sprite : nullptr;
}

}  // namespace kor
