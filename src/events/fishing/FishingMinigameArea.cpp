/*
 * Draws a random start for the green area, derives the other bounds from it and the two sizes, and
 * judges a marker position against them.
 */
#include "events/fishing/FishingMinigameArea.h"

#include <algorithm>

#include "engine/platform/Random.h"

namespace kor {

FishingMinigameArea::FishingMinigameArea(float greenStartSize, float yellowStartSize, float positionMargin,
                                         float scaleMultiplier)
    : _positionMargin(positionMargin),
      _scaleMultiplier(scaleMultiplier),
      _greenSize(greenStartSize),
      _yellowSize(yellowStartSize) {
    // Needs the sizes and margin set above.
    MoveArea();
}

void FishingMinigameArea::MoveArea() {
    // With a green area wider than the bar allows, the far bound lies below the margin; the start
    // still falls between the two.
    const float a = _positionMargin;
    const float b = 100.0f - _greenSize - _positionMargin;
    _greenStart = engine::Random::Range(std::min(a, b), std::max(a, b));
    _greenEnd = _greenStart + _greenSize;
    // Both areas share a middle: with green 30, yellow 10 and margin 5 the start lies between 5
    // and 65; a start of 20 gives green 20 to 50 and yellow 30 to 40.
    _yellowStart = _greenStart + _greenSize * 0.5f - _yellowSize * 0.5f;
    _yellowEnd = _yellowStart + _yellowSize;
    AreaMovedEvent.Invoke();
}

void FishingMinigameArea::MoveArea(std::int32_t fishCaught) {
    if (fishCaught > 0) {
        _greenSize *= _scaleMultiplier;
        _yellowSize *= _scaleMultiplier;
    }
    MoveArea();
}

std::int32_t FishingMinigameArea::CatchFish(float markerPosition) const {
    // Green is tested first, so yellow counts only within it.
    if (markerPosition < _greenStart || markerPosition > _greenEnd) return 0;
    return markerPosition >= _yellowStart && markerPosition <= _yellowEnd ? 2 : 1;
}

}  // namespace kor
