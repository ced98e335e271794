// The scene-wide collection of button looks by style type. AddTo puts the game's own styles on an
// object: the interface's nine-sliced button pictures (drawn at twice the layout size, their insets
// read from the pictures' inset list) with the matching label styles.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "presentation/DictionaryAssetCollection.h"
#include "presentation/widgets/styles/ButtonStyle.h"
#include "presentation/widgets/styles/ButtonStyleType.h"

namespace engine {
class GameObject;
}

namespace kor {

class ButtonStyleAssetCollection final
    : public DictionaryAssetCollection<ButtonStyleType, ButtonStyle, ButtonStyleAssetCollection> {
public:
    using ButtonStyleItem = SerializableDictionary;

    // The folder of the interface pictures and the list of their nine-slice insets in it.
    static constexpr std::string_view PicturesPath = "sprites/ui/";
    static constexpr std::string_view InsetsFile = "nineslice";

    explicit ButtonStyleAssetCollection(std::vector<std::optional<ButtonStyleItem>> assets)
        : DictionaryAssetCollection(std::move(assets)) {}
    // Styles whose sprites (and their textures) the collection keeps.
    ButtonStyleAssetCollection(std::vector<std::optional<ButtonStyleItem>> assets,
                               std::vector<std::unique_ptr<engine::Texture2D>> textures,
                               std::vector<std::unique_ptr<engine::Sprite>> sprites)
        : DictionaryAssetCollection(std::move(assets)), _textures(std::move(textures)), _sprites(std::move(sprites)) {}

    // The game's styles, one per type but None; a picture that cannot be loaded leaves its type out
    // (the loader warns).
    static ButtonStyleAssetCollection& AddTo(engine::GameObject& object);

private:
    std::vector<std::unique_ptr<engine::Texture2D>> _textures;
    std::vector<std::unique_ptr<engine::Sprite>> _sprites;
};

}  // namespace kor
