// The scene-wide collection of currency icons: for each currency type its icon in the four sizes.
// AddTo puts the collection with the game's own icons (content/sprites/currencies) on an object.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "currency/Currency.h"
#include "currency/CurrencyType.h"
#include "presentation/CurrencySpriteSize.h"
#include "presentation/DictionaryAssetCollection.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteAtlas;
}  // namespace engine

namespace kor {

namespace detail {
// The icon of one currency in the four sizes; any of them may be missing (null). The sprites are
// not owned: the collection keeps the atlas they are cut from.
class CurrencySprites {
public:
    CurrencySprites(const engine::Sprite* smallest, const engine::Sprite* medium, const engine::Sprite* large,
                    const engine::Sprite* special)
        : _smallestSprite(smallest), _mediumSprite(medium), _largeSprite(large), _specialSprite(special) {}

    const engine::Sprite* SmallestSprite() const { return _smallestSprite; }
    const engine::Sprite* MediumSprite() const { return _mediumSprite; }
    const engine::Sprite* LargeSprite() const { return _largeSprite; }
    const engine::Sprite* SpecialSprite() const { return _specialSprite; }

private:
    const engine::Sprite* _smallestSprite;
    const engine::Sprite* _mediumSprite;
    const engine::Sprite* _largeSprite;
    const engine::Sprite* _specialSprite;
};
}  // namespace detail

class CurrencySpriteAssetCollection final
    : public DictionaryAssetCollection<CurrencyType, detail::CurrencySprites, CurrencySpriteAssetCollection> {
public:
    using CurrencySprites = detail::CurrencySprites;
    using CurrencySpriteDictionary = SerializableDictionary;

    // The atlas of the game's icons; its sprites are named after the type and the size ("Cash_Smallest").
    static constexpr std::string_view AtlasPath = "sprites/currencies/currencies";

    // atlas: where the sprites of the entries are cut from, kept alive with the collection (none when
    // their owner outlives the collection anyway).
    explicit CurrencySpriteAssetCollection(std::vector<std::optional<CurrencySpriteDictionary>> assets,
                                           std::shared_ptr<const engine::SpriteAtlas> atlas = nullptr);

    // Adds the collection with the icons of the game's atlas to the object. Without the atlas it has
    // no entries (and the atlas loader has warned).
    static CurrencySpriteAssetCollection& AddTo(engine::GameObject& object);
    // One entry per currency type that has at least one size in the atlas, by the atlas's names.
    static std::vector<std::optional<CurrencySpriteDictionary>> EntriesOf(const engine::SpriteAtlas& atlas);

    // The icon of the currency's type (its name mapped as currencies map it) in that size.
    const engine::Sprite* GetCurrencySprite(const Currency& currency, CurrencySpriteSize size) const {
        return GetCurrencySprite(currency.ToCurrencyType(), size);
    }
    // None, with an error, for Unknown and for a size outside the four; none, silently, for a type
    // without an entry or a size the entry lacks.
    const engine::Sprite* GetCurrencySprite(CurrencyType type, CurrencySpriteSize size) const;

private:
    std::shared_ptr<const engine::SpriteAtlas> _atlas;
};

}  // namespace kor
