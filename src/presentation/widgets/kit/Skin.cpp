/*
 * Finds, loads and caches the kit's pictures and puts them on images in place of flat colours. A
 * colour from the palette serves as the key: the tables below turn a role into a picture name, and
 * the one shared store turns the name into a sprite, loading it on first use. Where no picture is
 * found the answer is null, and Apply then leaves the image as it was, so an interface without its
 * pictures still shows in plain colours.
 */
#include "presentation/widgets/kit/Skin.h"

#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "presentation/widgets/kit/Palette.h"

namespace kor::kit {

namespace {

// The match is exact, alpha included: a role's colour that has been faded or lightened finds no
// picture.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The decoded pictures by name; a name once found missing stays null.
struct Pictures {
    // std::less<> lets the maps be searched with a string_view without building a string first.
    std::map<std::string, engine::SpriteBorder, std::less<>> Insets;
    // Declared before Sprites, so it is destroyed after them: each sprite is made from a bare
    // pointer to its texture, which has to outlive it.
    std::map<std::string, std::unique_ptr<engine::Texture2D>, std::less<>> Textures;
    std::map<std::string, std::unique_ptr<engine::Sprite>, std::less<>> Sprites;
    bool InsetsRead = false;

    void ReadInsets() {
        // Set before loading, so a missing file is not looked for again with every new picture.
        InsetsRead = true;
        const std::optional<std::string> text = engine::Resources::LoadText(Skin::InsetsFile);
        if (!text) return;
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            std::string name;
            float left = 0, top = 0, right = 0, bottom = 0;
            // The file lists left, top, right, bottom, but the border takes left, bottom, right,
            // top: "panel 10 20 30 40" is stored as {10, 40, 30, 20}. A line with fewer than four
            // numbers is skipped, and a later line for the same name replaces the earlier one.
            if (fields >> name >> left >> top >> right >> bottom) Insets[name] = {left, bottom, right, top};
        }
    }

    const engine::Sprite* Get(std::string_view name) {
        // An entry holding null is a hit as well, so a missing picture costs one load attempt.
        if (auto found = Sprites.find(name); found != Sprites.end()) return found->second.get();
        if (!InsetsRead) ReadInsets();
        auto texture = engine::Texture2D::Load(std::string(Skin::Folder) + std::string(name));
        // The pictures are drawn at twice their layout size.
        std::unique_ptr<engine::Sprite> sprite =
            texture ? engine::Sprite::Create(texture.get(), {0.5f, 0.5f}, 2 * engine::Sprite::DefaultPixelsPerUnit,
                                             "kit/" + std::string(name))
                    : nullptr;
        // Taken before the sprite is moved into the map; the pointer stays valid because the map
        // owns the sprite and nothing removes entries.
        const engine::Sprite* made = sprite.get();
        if (sprite) {
            // The border has to be set before the sprite is handed out, since callers get it as
            // const and Apply chooses the image type by it.
            if (auto inset = Insets.find(name); inset != Insets.end()) sprite->SetBorder(inset->second);
            Textures.emplace(std::string(name), std::move(texture));
        }
        Sprites.emplace(std::string(name), std::move(sprite));
        return made;
    }
};

// Created at first use and kept until the program ends, so callers may hold on to the sprites
// without owning them.
Pictures& Store() {
    static Pictures pictures;
    return pictures;
}

struct RolePicture {
    engine::Color Role;
    const char* Name;
};

// The roles drawn with a picture of their own; the others stay flat colours (texts, shadows, the dim).
const RolePicture RolePictures[] = {
    {Palette::CreamPanel, "panel"},     {Palette::RowBack, "row"}, {Palette::LockedRowBack, "row_locked"},           {Palette::TipBack, "tooltip"},
    {Palette::HudCapsule, "capsule"},   {Palette::BarTrack, "bar_track"},    {Palette::LevelFill, "bar_fill_levelfill"},
    {Palette::CityFill, "bar_fill_cityfill"}, {Palette::BadgeRed, "badge"},
};

struct ButtonPicture {
    engine::Color Role;
    const char* Pill;
    const char* Round;
    // Held down (null: the face shows the press by the engine's tint alone).
    const char* PressedPill = nullptr;
    const char* PressedRound = nullptr;
};

// Several roles may share pictures, as Grey and Busy do, but each role should appear once, because
// the searches stop at the first match.
const ButtonPicture ButtonPictures[] = {
    {Palette::Green, "pill_green_normal", "round_green_normal", "pill_green_pressed", "round_green_pressed"},
    {Palette::Gold, "pill_gold_normal", "round_gold_normal", "pill_gold_pressed", "round_gold_pressed"},
    {Palette::Red, "pill_red_normal", "round_red_normal", "pill_red_pressed", "round_red_pressed"},
    {Palette::Blue, "pill_blue_normal", "round_blue_normal", "pill_blue_pressed", "round_blue_pressed"},
    {Palette::ConversionGreen, "pill_conversiongreen_normal", "round_conversiongreen_normal",
     "pill_conversiongreen_pressed", "round_conversiongreen_pressed"},
    {Palette::Grey, "pill_grey_normal", "round_grey_normal"},
    {Palette::Busy, "pill_grey_normal", "round_grey_normal"},
    {Palette::HudCapsule, "capsule", "capsule"},
    {Palette::White, "pill_white_normal", "round_white_normal", "pill_white_pressed", "round_white_pressed"},
};

}  // namespace

const engine::Sprite* Skin::Get(std::string_view name) { return Store().Get(name); }

const engine::Sprite* Skin::ForRole(engine::Color role) {
    for (const RolePicture& picture : RolePictures)
        if (Same(picture.Role, role)) return Get(picture.Name);
    return nullptr;
}

const engine::Sprite* Skin::ButtonFace(engine::Color role, bool round) {
    for (const ButtonPicture& picture : ButtonPictures)
        if (Same(picture.Role, role)) return Get(round ? picture.Round : picture.Pill);
    return nullptr;
}

// Null has three causes: the role is not in the table, it has no pressed picture (Grey, for one),
// or the picture could not be loaded.
const engine::Sprite* Skin::PressedButtonFace(engine::Color role, bool round) {
    for (const ButtonPicture& picture : ButtonPictures) {
        if (!Same(picture.Role, role)) continue;
        const char* name = round ? picture.PressedRound : picture.PressedPill;
        return name != nullptr ? Get(name) : nullptr;
    }
    return nullptr;
}

// The colour goes first: Apply turns it white when there is a picture, and otherwise the role's
// flat colour remains. Green has a button face but no entry in RolePictures, so dressing an image
// in it gives plain green and returns false.
bool Skin::Dress(engine::Image& image, engine::Color role) {
    image.SetColor(role);
    return Apply(image, ForRole(role));
}

bool Skin::Apply(engine::Image& image, const engine::Sprite* sprite) {
    if (sprite == nullptr) return false;
    image.SetSprite(sprite);
    // A picture with a border is sliced, which keeps its corners undistorted at any size; one
    // without is stretched as a whole.
    image.SetType(sprite->Border().IsZero() ? engine::ImageType::Simple : engine::ImageType::Sliced);
    image.SetColor(engine::Color{1, 1, 1, 1});
    return true;
}

}  // namespace kor::kit
