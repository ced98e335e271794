/*
 * Turns a fixed table of styles into a component that owns the pictures it shows. The inset list
 * is read first, then each row of the table loads its picture or reuses one that an earlier row
 * loaded, and becomes an entry pointing at the sprite. Entries, textures and sprites then move
 * into the component together, since the entries hold only plain pointers.
 */
#include "presentation/widgets/styles/ButtonStyleAssetCollection.h"

#include <map>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"

namespace kor {

namespace {

// "file left top right bottom" per line, in pixels; '#' starts a comment.
std::map<std::string, engine::SpriteBorder, std::less<>> ReadInsets() {
    // Keyed by file name with its extension. A list that cannot be read gives an empty map, so the
    // pictures load without borders.
    std::map<std::string, engine::SpriteBorder, std::less<>> insets;
    const auto text = engine::Resources::LoadText(std::string(ButtonStyleAssetCollection::PicturesPath) +
                                                  std::string(ButtonStyleAssetCollection::InsetsFile));
    if (!text) return insets;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string file;
        float left = 0, top = 0, right = 0, bottom = 0;
        // The list puts top before bottom, but the border takes left, bottom, right, top: "a.png
        // 10 20 30 40" is stored as {10, 40, 30, 20}. A line with a missing or non-numeric field
        // is skipped, and a repeated file name keeps its last line.
        if (fields >> file >> left >> top >> right >> bottom) insets[file] = {left, bottom, right, top};
    }
    return insets;
}

// Picture is the file name without extension; it serves as load path, sprite name and cache key.
struct GameStyle {
    ButtonStyleType Type;
    const char* Picture;
    TextStyleType Text;
};

// Grey buttons are the green picture's disabled look; gold ones the yellow picture.
constexpr GameStyle GameStyles[] = {
    {ButtonStyleType::ShopGreen, "button_green_normal", TextStyleType::ShopGreenButton},
    {ButtonStyleType::ShopGold, "button_yellow_normal", TextStyleType::ShopGoldButton},
    {ButtonStyleType::ShopGrey, "button_green_disabled", TextStyleType::ShopGreyButton},
    {ButtonStyleType::Green, "button_green_normal", TextStyleType::GreenButton},
    {ButtonStyleType::Red, "button_red_normal", TextStyleType::RedButton},
    {ButtonStyleType::Gold, "button_yellow_normal", TextStyleType::GoldButton},
    {ButtonStyleType::Grey, "button_green_disabled", TextStyleType::GreyButton},
    {ButtonStyleType::ShopPurple, "button_purple_normal", TextStyleType::ShopPurpleButton},
};

}  // namespace

ButtonStyleAssetCollection& ButtonStyleAssetCollection::AddTo(engine::GameObject& object) {
    const auto insets = ReadInsets();
    std::vector<std::unique_ptr<engine::Texture2D>> textures;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::map<std::string, const engine::Sprite*, std::less<>> loaded;
    std::vector<std::optional<ButtonStyleItem>> entries;
    for (const GameStyle& style : GameStyles) {
        auto found = loaded.find(style.Picture);
        // ShopGreen and Green name the same picture, so they share one sprite. A failed load is
        // remembered as null and is not tried again for a later row.
        if (found == loaded.end()) {
            auto texture = engine::Texture2D::Load(std::string(PicturesPath) + style.Picture);
            // Pictures are drawn at twice the layout size.
            auto sprite = texture ? engine::Sprite::Create(texture.get(), {0.5f, 0.5f}, 2 * engine::Sprite::DefaultPixelsPerUnit,
                                                           style.Picture)
                                  : nullptr;
            // Taken before the move below, which changes the owner but not the sprite's address.
            const engine::Sprite* made = sprite.get();
            if (sprite) {
                // The inset list's names end in ".png" while the table's do not, so the extension
                // is added for the lookup.
                if (auto inset = insets.find(std::string(style.Picture) + ".png"); inset != insets.end())
                    sprite->SetBorder(inset->second);
                textures.push_back(std::move(texture));
                sprites.push_back(std::move(sprite));
            }
            found = loaded.emplace(style.Picture, made).first;
        }
        if (found->second != nullptr) entries.emplace_back(ButtonStyleItem(style.Type, ButtonStyle(found->second, style.Text)));
    }
    return object.AddComponent<ButtonStyleAssetCollection>(std::move(entries), std::move(textures), std::move(sprites));
}

}  // namespace kor
