#include "presentation/ShopFrameStyleAssetCollection.h"

#include "engine/core/GameObject.h"
#include "presentation/SpriteLibrary.h"

namespace kor {

ShopFrameStyleAssetCollection& ShopFrameStyleAssetCollection::AddTo(engine::GameObject& object, SpriteLibrary& sprites) {
    std::vector<std::optional<ShopFrameStyleItem>> entries;
    // The shop's packs: cash in its green, gold in its yellow, both headers in the default style.
    entries.emplace_back(ShopFrameStyleItem(
        ShopFrameStyleType::Cash,
        ShopFrameStyle{sprites.Get("shop/FrameCash"), engine::Color(0.18f, 0.49f, 0.26f), TextStyleType::Header}));
    entries.emplace_back(ShopFrameStyleItem(
        ShopFrameStyleType::Gold,
        ShopFrameStyle{sprites.Get("shop/FrameGold"), engine::Color(0.72f, 0.58f, 0.04f), TextStyleType::Header}));
    // The crane orange of the frame, a header in the default header style.
    entries.emplace_back(ShopFrameStyleItem(
        ShopFrameStyleType::Cranes,
        ShopFrameStyle{sprites.Get("ui/ShopFrameCranes"), engine::Color(0.94f, 0.54f, 0.14f), TextStyleType::Header}));
    return object.AddComponent<ShopFrameStyleAssetCollection>(std::move(entries));
}

const engine::Sprite* ShopFrameStyleAssetCollection::FrameOf(ShopFrameStyleType type) {
    // Availability is tested before Instance() is dereferenced, so views may ask in a scene
    // without the collection.
    if (type == ShopFrameStyleType::None || !IsAvailable()) return nullptr;
    const ShopFrameStyle* style = Instance()->GetAsset(type);
    return style != nullptr ? style->FrameSprite : nullptr;
}

}  // namespace kor
