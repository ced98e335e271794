// The frame styles of shop items by type, one scene-wide collection: the frame picture, the colour of
// the header and its text style. The shop's packs take the cash and gold styles; the warehouse's
// empty and locked slots stand in the crane style's frame.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Color.h"
#include "presentation/DictionaryAssetCollection.h"
#include "presentation/ShopFrameStyleType.h"
#include "presentation/widgets/styles/TextStyleType.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace kor {

class SpriteLibrary;

// One frame style (the sprite is not owned: the sprite library keeps it).
struct ShopFrameStyle {
    const engine::Sprite* FrameSprite = nullptr;
    engine::Color HeaderColor;
    TextStyleType HeaderTextStyle = TextStyleType::None;
};

class ShopFrameStyleAssetCollection final
    : public DictionaryAssetCollection<ShopFrameStyleType, ShopFrameStyle, ShopFrameStyleAssetCollection> {
public:
    using ShopFrameStyleItem = SerializableDictionary;

    explicit ShopFrameStyleAssetCollection(std::vector<std::optional<ShopFrameStyleItem>> entries)
        : DictionaryAssetCollection(std::move(entries)) {}

    // Adds the collection with the cash, gold ("shop/Frame<Type>") and crane ("ui/ShopFrameCranes")
    // styles; the library outlives the collection.
    static ShopFrameStyleAssetCollection& AddTo(engine::GameObject& object, SpriteLibrary& sprites);

    // The frame picture of the type through the scene's collection; none without the collection or
    // the style.
    static const engine::Sprite* FrameOf(ShopFrameStyleType type);
};

}  // namespace kor
