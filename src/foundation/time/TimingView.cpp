/*
 * Both reads go to the Timing object at call time and cache nothing, so they follow scale changes.
 */
#include "foundation/time/TimingView.h"

#include "foundation/time/Timing.h"

namespace kor {

double TimingView::GameTime() const { return _timing != nullptr ? _timing->GameTime() : 0.0; }

float TimingView::GetDeltaTime(DeltaTimeType deltaTimeType) const {
    return _timing != nullptr ? _timing->GetDeltaTime(deltaTimeType) : 0.0f;
}

}  // namespace kor
