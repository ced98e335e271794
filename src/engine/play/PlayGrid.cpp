/*
 * Keeps the registered converter in a function-local static, built on first use, and forwards a
 * cell lookup to it while one is set.
 */
#include "engine/play/PlayGrid.h"

namespace engine {

namespace {
PlayGrid::Converter& Current() {
    static PlayGrid::Converter converter;
    return converter;
}
}  // namespace

void PlayGrid::SetConverter(Converter converter) { Current() = std::move(converter); }
bool PlayGrid::HasConverter() { return static_cast<bool>(Current()); }

std::optional<Vector2> PlayGrid::CellToScreen(int u, int v) {
    if (!Current()) return std::nullopt;
    return Current()(u, v);
}

}  // namespace engine
