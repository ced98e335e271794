// The scene's event system with a drag threshold that follows the screen's density, so a finger
// must move the same physical distance before it drags on any screen: 5 pixels at 160 dpi.
#pragma once

#include "engine/events/EventSystem.h"

namespace kor {

class DynamicDragThresholdEventSystem : public engine::EventSystem {
public:
    static constexpr int DefaultPixelDragThreshold = 5;
    static constexpr int ReferenceDPI = 160;

    // max(5, dpi x 5 / 160 truncated); 5 for a device that reports no density.
    static int ThresholdFor(float dpi);

protected:
    void Awake() override;
};

}  // namespace kor
