/*
 * Sets the drag threshold once, on Awake, from the density the screen reports.
 */
#include "islands/input/DynamicDragThresholdEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"

namespace kor {

int DynamicDragThresholdEventSystem::ThresholdFor(float dpi) {
    // The negated test also catches NaN.
    if (!(dpi > 0) || !std::isfinite(dpi)) return DefaultPixelDragThreshold;
    const double scaled = static_cast<double>(dpi) * DefaultPixelDragThreshold / ReferenceDPI;
    // The cap keeps the cast within int: 320 dpi gives 10, 80 dpi gives 5.
    return std::max(DefaultPixelDragThreshold, static_cast<int>(std::min(scaled, 1e6)));
}

void DynamicDragThresholdEventSystem::Awake() { SetPixelDragThreshold(ThresholdFor(engine::Screen::Dpi())); }

}  // namespace kor
