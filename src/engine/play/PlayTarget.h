// The hook through which a play script's "tap target" reaches the screen (static): the game registers
// where the thing it asks the player to touch now stands, so a script follows the game's own guidance
// rather than fixed coordinates. Nothing registered, or nothing to touch now, fails the step.
#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector2.h"

namespace engine {

class PlayTarget {
public:
    // The screen position (engine pixels from the bottom-left corner) of the current target, or
    // nothing when there is none now.
    using Provider = std::function<std::optional<Vector2>()>;

    PlayTarget() = delete;

    // An empty provider unregisters.
    static void SetProvider(Provider provider);
    static bool HasProvider();
    // Nothing without a provider.
    static std::optional<Vector2> ScreenPoint();
};

}  // namespace engine
