/*
 * Keeps one replaceable callback in a function-local static and calls it afresh on each query, so
 * the answer follows the game's current state.
 */
#include "engine/play/PlayTarget.h"

namespace engine {

namespace {
PlayTarget::Provider& Current() {
    static PlayTarget::Provider provider;
    return provider;
}
}  // namespace

void PlayTarget::SetProvider(Provider provider) { Current() = std::move(provider); }
bool PlayTarget::HasProvider() { return static_cast<bool>(Current()); }

std::optional<Vector2> PlayTarget::ScreenPoint() {
    if (!Current()) return std::nullopt;
    return Current()();
}

}  // namespace engine
