// The catch areas on the fishing minigame's bar, in percent of the bar: a green area with a smaller
// yellow one centred in it. After every tap they jump to a new random place; after a catch both
// shrink by the scale multiplier first, so the game gets harder the better the player does.
#pragma once

#include <cstdint>

#include "foundation/messaging/Event.h"

namespace kor {

class FishingMinigameArea {
public:
    // Places the areas at once.
    FishingMinigameArea(float greenStartSize, float yellowStartSize, float positionMargin, float scaleMultiplier);

    float GreenAreaSizePercentage() const { return _greenSize; }
    float GreenAreaStartPercentage() const { return _greenStart; }
    float GreenAreaEndPercentage() const { return _greenEnd; }
    float YellowAreaSizePercentage() const { return _yellowSize; }
    float YellowAreaStartPercentage() const { return _yellowStart; }
    float YellowAreaEndPercentage() const { return _yellowEnd; }

    // A new random place for the green area at least the margin away from both ends (engine random).
    void MoveArea();
    // After a catch (fishCaught > 0) both sizes shrink first; a miss only moves the areas.
    void MoveArea(std::int32_t fishCaught);
    // 2 inside the yellow area, 1 elsewhere inside the green one, 0 outside; bounds included.
    std::int32_t CatchFish(float markerPosition) const;

    Event<void()> AreaMovedEvent;

private:
    float _positionMargin;
    float _scaleMultiplier;
    float _greenSize;
    float _yellowSize;
    float _greenStart = 0;
    float _greenEnd = 0;
    float _yellowStart = 0;
    float _yellowEnd = 0;
};

}  // namespace kor
