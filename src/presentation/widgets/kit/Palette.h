// Every colour of the interface built in code, by its role: what a screen builder paints with. A
// restyle changes a role here and every screen that uses it follows. Roles that look alike but are
// told apart on screen (the badge red and the button red, the three greys) stay separate.
#pragma once

#include "engine/render/Color.h"

namespace kor::kit {

struct Palette {
    Palette() = delete;

    // Popups: the cream of their panels, the rows and item cells on them (a locked cell darker), the
    // notice that covers a button for a moment (a little darker than the panel, so it reads as a box).
    static constexpr engine::Color CreamPanel{0.984f, 0.945f, 0.863f};
    // The dark brown of every panel's, button's and tab's outline, the title ribbon's red and the
    // darker tone of the tabs that are not selected.
    static constexpr engine::Color PanelEdge{0.353f, 0.227f, 0.133f};
    static constexpr engine::Color Ribbon{0.753f, 0.224f, 0.169f};
    static constexpr engine::Color TabBack{0.85f, 0.76f, 0.60f};
    static constexpr engine::Color RowBack{0.92f, 0.88f, 0.78f};
    static constexpr engine::Color LockedRowBack{0.75f, 0.73f, 0.70f};
    static constexpr engine::Color TipBack{0.95f, 0.92f, 0.84f};

    // Texts: dark ink on cream, white on buttons and capsules, and the outline that keeps a label
    // readable over the island's roofs.
    static constexpr engine::Color Ink{0.16f, 0.14f, 0.12f};
    static constexpr engine::Color White{1.0f, 1.0f, 1.0f};
    static constexpr engine::Color OutlineInk{0.11f, 0.15f, 0.19f};

    // Buttons: green says yes (and fills a progress bar), red says no or closes, blue is a neutral
    // choice or a toggle, gold pays with gold, grey steps back.
    static constexpr engine::Color Green{0.30f, 0.69f, 0.25f};
    static constexpr engine::Color Red{0.80f, 0.26f, 0.22f};
    static constexpr engine::Color Blue{0.22f, 0.50f, 0.80f};
    static constexpr engine::Color Gold{0.93f, 0.70f, 0.16f};
    static constexpr engine::Color Grey{0.55f, 0.55f, 0.55f};
    // A currency conversion's line and button, darker than the green of a purchase.
    static constexpr engine::Color ConversionGreen{0.2f, 0.55f, 0.3f};
    // The label of a toggle that is off, on its blue button.
    static constexpr engine::Color ToggleOffText{0.45f, 0.50f, 0.56f};
    // A button waiting for an answer (the social sign-in while it switches): its face and its label.
    static constexpr engine::Color Busy{0.62f, 0.64f, 0.66f};
    static constexpr engine::Color BusyText{0.85f, 0.85f, 0.85f};
    // The shadows under white labels on blue, green and waiting buttons.
    static constexpr engine::Color BlueShadow{0.08f, 0.2f, 0.36f, 0.8f};
    static constexpr engine::Color GreenShadow{0.1f, 0.3f, 0.08f, 0.8f};
    static constexpr engine::Color BusyShadow{0.0f, 0.0f, 0.0f, 0.3f};

    // The heads-up display: the see-through capsule under its counters and buttons, the red of its
    // feature badges, the bars' track and the fills of the level and the city bars.
    static constexpr engine::Color HudCapsule{0.118f, 0.165f, 0.227f, 0.8f};
    static constexpr engine::Color BadgeRed{0.86f, 0.16f, 0.14f};
    static constexpr engine::Color BarTrack{0.1f, 0.1f, 0.12f, 0.8f};
    static constexpr engine::Color LevelFill{0.38f, 0.72f, 0.98f};
    static constexpr engine::Color CityFill{0.36f, 0.78f, 0.36f};

    // What lies under the top modal popup (and the track of a progress bar over the island), and an
    // invisible area that only takes taps.
    static constexpr engine::Color Dim{0.0f, 0.0f, 0.0f, 0.55f};
    // The tutorial's mask and overlay: darker than a popup's, so that the one thing left bright (the
    // hole over what the pointer leads to, or the advisor) stands out over the island's dark greens
    // and blues.
    static constexpr engine::Color TutorialDim{0.0f, 0.0f, 0.0f, 0.75f};
    static constexpr engine::Color Clear{0.0f, 0.0f, 0.0f, 0.0f};

    // The welcome scene's island behind its title, and the cover over an island change.
    static constexpr engine::Color Sky{0.49f, 0.78f, 0.95f};
    static constexpr engine::Color Sea{0.07f, 0.36f, 0.60f};
    static constexpr engine::Color Sand{0.94f, 0.83f, 0.56f};
    static constexpr engine::Color Grass{0.36f, 0.66f, 0.32f};
    static constexpr engine::Color CinematicCover{0.05f, 0.12f, 0.2f, 1.0f};
};

}  // namespace kor::kit
