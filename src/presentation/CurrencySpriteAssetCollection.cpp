/*
 * Fills the table of currency icons from a sprite atlas and answers look-ups by type and size.
 * AddTo loads the atlas, EntriesOf turns its sprite names into rows, and the base class indexes
 * the rows when the component wakes, so before that GetCurrencySprite finds no icon. The rows hold
 * bare sprite pointers, which is why the atlas travels with them into the collection.
 */
#include "presentation/CurrencySpriteAssetCollection.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"

namespace kor {

namespace {
std::string TypeName(CurrencyType type) {
    return enum_names::Format(EnumNames<CurrencyType>::Members, false, static_cast<std::int64_t>(type));
}
}  // namespace

CurrencySpriteAssetCollection::CurrencySpriteAssetCollection(std::vector<std::optional<CurrencySpriteDictionary>> assets,
                                                             std::shared_ptr<const engine::SpriteAtlas> atlas)
    : DictionaryAssetCollection(std::move(assets)), _atlas(std::move(atlas)) {}

CurrencySpriteAssetCollection& CurrencySpriteAssetCollection::AddTo(engine::GameObject& object) {
    std::shared_ptr<const engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load(AtlasPath);
    std::vector<std::optional<CurrencySpriteDictionary>> entries;
    // The rows are read before the atlas pointer is moved away below. A null atlas leaves the list
    // empty, and the collection is added all the same.
    if (atlas) entries = EntriesOf(*atlas);
    return object.AddComponent<CurrencySpriteAssetCollection>(std::move(entries), std::move(atlas));
}

std::vector<std::optional<CurrencySpriteAssetCollection::CurrencySpriteDictionary>>
CurrencySpriteAssetCollection::EntriesOf(const engine::SpriteAtlas& atlas) {
    std::vector<std::optional<CurrencySpriteDictionary>> entries;
    for (const EnumMember& member : EnumNames<CurrencyType>::Members) {
        const auto type = static_cast<CurrencyType>(member.Value);
        // Unknown gets no row, in step with GetCurrencySprite, which turns it down before the
        // look-up.
        if (type == CurrencyType::Unknown) continue;
        const std::string prefix = std::string(member.Name) + "_";
        const CurrencySprites sprites(atlas.GetSprite(prefix + "Smallest"), atlas.GetSprite(prefix + "Medium"),
                                      atlas.GetSprite(prefix + "Large"), atlas.GetSprite(prefix + "Special"));
        // One sprite is enough for a row: a type with only its Medium picture is kept and gives
        // null for the other three sizes.
        if (sprites.SmallestSprite() == nullptr && sprites.MediumSprite() == nullptr &&
            sprites.LargeSprite() == nullptr && sprites.SpecialSprite() == nullptr) {
            continue;
        }
        entries.emplace_back(CurrencySpriteDictionary(type, sprites));
    }
    return entries;
}

const engine::Sprite* CurrencySpriteAssetCollection::GetCurrencySprite(CurrencyType type,
                                                                        CurrencySpriteSize size) const {
    if (type == CurrencyType::Unknown) {
        engine::Log::Error("No currency sprite available for currencyType: " + TypeName(type));
        return nullptr;
    }
    const CurrencySprites* sprites = GetAsset(type);
    switch (size) {
        case CurrencySpriteSize::Smallest: return sprites == nullptr ? nullptr : sprites->SmallestSprite();
        case CurrencySpriteSize::Medium: return sprites == nullptr ? nullptr : sprites->MediumSprite();
        case CurrencySpriteSize::Large: return sprites == nullptr ? nullptr : sprites->LargeSprite();
        case CurrencySpriteSize::Special: return sprites == nullptr ? nullptr : sprites->SpecialSprite();
    }
    // Reached only by a number outside 0 to 3 cast to the enum, since each named size returns
    // above; a 4 is logged as "4".
    engine::Log::Error("No currency sprite available for size: " + std::to_string(static_cast<std::int32_t>(size)));
    return nullptr;
}

}  // namespace kor
