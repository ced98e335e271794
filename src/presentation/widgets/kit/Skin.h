// The kit's pictures (content/sprites/kit/, made by tools/make-sprites from the palette): a panel, a
// row, the title ribbon, the HUD's capsule, tabs, badges, bars, tips and buttons, each with the
// nine-slice insets its list gives. A palette role that has a picture is drawn with it: Dress gives an
// image the role's picture, sliced and untinted, so a screen that paints an element in a role gets
// the kit's look without knowing the picture. A missing picture leaves the element flat in its
// colour, so a screen still shows without the content folder.
//
// The pictures are decoded once, the first time one is asked for, and kept for the rest of the
// process (images only point at them). Main thread only.
#pragma once

#include <string_view>

#include "engine/render/Color.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace kor::kit {

class Skin {
public:
    Skin() = delete;

    static constexpr std::string_view Folder = "sprites/kit/";
    static constexpr std::string_view InsetsFile = "sprites/kit/nineslice";

    // The picture `name` ("panel", "pill_green_normal"), or null without one.
    static const engine::Sprite* Get(std::string_view name);
    // The picture of a palette role (CreamPanel: the panel; HudCapsule: the capsule; ...), or null
    // for a role without one.
    static const engine::Sprite* ForRole(engine::Color role);
    // The face of a button in a role: a pill, or a round button when `round`.
    static const engine::Sprite* ButtonFace(engine::Color role, bool round = false);
    // The same face held down ("pill_green_pressed"), or null for a role without a pressed picture.
    static const engine::Sprite* PressedButtonFace(engine::Color role, bool round = false);

    // Gives the image the sprite, sliced when it has insets, and takes the tint off (the picture
    // holds the colour): false, and the image left as it was, without a sprite.
    static bool Apply(engine::Image& image, const engine::Sprite* sprite);
    // Paints the image in the role: the role's picture when it has one (true), else its flat colour.
    static bool Dress(engine::Image& image, engine::Color role);
};

}  // namespace kor::kit
