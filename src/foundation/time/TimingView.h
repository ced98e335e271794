// Hands the game clocks to scene components that are not given the Timing object (tweeners, sprite
// animations): a scene singleton that the game scene's bootstrapper initialises.
#pragma once

#include "foundation/time/DeltaTimeType.h"
#include "foundation/utilities/SingletonComponent.h"

namespace kor {

class Timing;

class TimingView final : public SingletonComponent<TimingView> {
public:
    // `timing` is not owned; the game that owns it outlives the game scene.
    void Initialize(const Timing& timing) { _timing = &timing; }

    // 0 before Initialize.
    double GameTime() const;
    float GetDeltaTime(DeltaTimeType deltaTimeType) const;

private:
    const Timing* _timing = nullptr;
};

}  // namespace kor
