// The sizes the screens built in code share: the font sizes of titles and button labels, the close
// button, and the two kinds of badge. Layout numbers that belong to one screen stay with it.
#pragma once

#include "engine/math/Vector2.h"

namespace kor::kit {

struct Sizes {
    Sizes() = delete;

    // The type scale: a popup's title, the line under it, body text and small print. A label of the
    // kit shrinks to fit its box down to MinFontScale of its size before it wraps.
    static constexpr int BodyFont = 26;
    static constexpr int SmallFont = 20;
    static constexpr float MinFontScale = 0.6f;
    // A popup's title and the line under it.
    static constexpr int TitleFont = 40;
    static constexpr int SubtitleFont = 26;
    // A button's label: the build mode's buttons, and the larger one of the message popups.
    static constexpr int ButtonFont = 28;
    static constexpr int LargeButtonFont = 32;

    // The square close button at a panel's top right corner.
    static constexpr engine::Vector2 CloseButton{64, 64};

    // The build mode's count badge (the buildings not yet seen, the buildings in the warehouse), over
    // the top right corner of its button.
    static constexpr engine::Vector2 CountBadge{44, 44};
    static constexpr engine::Vector2 CountBadgeOffset{-8, -8};
    static constexpr int CountBadgeFont = 24;
    // The heads-up display's feature badge, a little smaller.
    static constexpr engine::Vector2 HudBadge{40, 40};
    static constexpr engine::Vector2 HudBadgeOffset{-6, -6};
    static constexpr int HudBadgeFont = 22;
};

}  // namespace kor::kit
