// The scene-wide collection of label looks by style type. AddTo puts the game's own styles on an
// object (every type but None has one).
#pragma once

#include <optional>
#include <vector>

#include "presentation/DictionaryAssetCollection.h"
#include "presentation/widgets/styles/TextStyle.h"
#include "presentation/widgets/styles/TextStyleType.h"

namespace engine {
class GameObject;
}

namespace kor {

class TextStyleAssetCollection final
    : public DictionaryAssetCollection<TextStyleType, TextStyle, TextStyleAssetCollection> {
public:
    using TextStyleItem = SerializableDictionary;

    explicit TextStyleAssetCollection(std::vector<std::optional<TextStyleItem>> assets)
        : DictionaryAssetCollection(std::move(assets)) {}

    // The game's styles, one per type.
    static std::vector<std::optional<TextStyleItem>> GameStyles();
    static TextStyleAssetCollection& AddTo(engine::GameObject& object);
};

}  // namespace kor
