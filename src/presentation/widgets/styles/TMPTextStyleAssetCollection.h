// The scene-wide collection of font materials by style type. AddTo puts the game's own on an object
// (every type but None has one).
#pragma once

#include <optional>
#include <vector>

#include "presentation/DictionaryAssetCollection.h"
#include "presentation/widgets/styles/TMPTextStyle.h"

namespace engine {
class GameObject;
}

namespace kor {

class TMPTextStyleAssetCollection final
    : public DictionaryAssetCollection<TMPTextStyleType, TMPTextStyle, TMPTextStyleAssetCollection> {
public:
    using TMPTextStyleItem = SerializableDictionary;

    explicit TMPTextStyleAssetCollection(std::vector<std::optional<TMPTextStyleItem>> assets)
        : DictionaryAssetCollection(std::move(assets)) {}

    static std::vector<std::optional<TMPTextStyleItem>> GameStyles();
    static TMPTextStyleAssetCollection& AddTo(engine::GameObject& object);
};

}  // namespace kor
