// The interface's reward burst (a currency won in a quest row, on the wheel, in the daily reward):
// its particles, and three reward plings a quarter of a second apart, so a reward is heard as well
// as seen wherever it bursts.
#pragma once

#include "presentation/SpawnedParticles.h"

namespace kor {

class SpawnedRewardParticles final : public SpawnedParticles {
public:
    // Seconds between the plings, on the engine's scaled time.
    static constexpr float PlingInterval = 0.25f;
    static constexpr int PlingCount = 3;

    void Play() override;

    engine::Component* CloneTo(engine::GameObject& target) const override;
};

}  // namespace kor
