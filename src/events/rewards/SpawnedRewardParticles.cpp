#include "events/rewards/SpawnedRewardParticles.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "presentation/audio/AudioManager.h"

namespace kor {

void SpawnedRewardParticles::Play() {
    // The plings are delayed by the playback engine, not by this object, so they still sound when
    // the burst is over and its object gone.
    if (AudioManager* audio = AudioManager::Instance())
        for (int i = 0; i < PlingCount; ++i) audio->PlayClip(Clip::RewardPling, false, 1.0f, PlingInterval * static_cast<float>(i));
    SpawnedParticles::Play();
}

engine::Component* SpawnedRewardParticles::CloneTo(engine::GameObject& target) const {
    auto& copy = target.AddComponent<SpawnedRewardParticles>();
    std::vector<engine::ParticleSystem*> systems;
    for (const auto& system : ParticleSystems()) systems.push_back(system.Get());
    copy.SetParticleSystems(std::move(systems));
    return &copy;
}

}  // namespace kor
