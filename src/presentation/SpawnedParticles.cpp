/*
 * Starts an effect's particle systems together and removes the whole object once the slowest has
 * finished. The systems are held through handles, and one that no longer resolves is passed over
 * both when playing and when measuring the lifetime.
 */
#include "presentation/SpawnedParticles.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace kor {

namespace {

engine::Routine DestroyAfter(engine::GameObject* object, float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    engine::Object::Destroy(object);
}

}  // namespace

void SpawnedParticles::SetParticleSystems(std::vector<engine::ParticleSystem*> systems) {
    _particleSystems.clear();
    for (engine::ParticleSystem* system : systems) _particleSystems.emplace_back(system);
}

engine::Component* SpawnedParticles::CloneTo(engine::GameObject& target) const {
    auto& copy = target.AddComponent<SpawnedParticles>();
    // These handles still point at the source's systems until RemapReferences swaps them for the
    // clone's own.
    copy._particleSystems = _particleSystems;
    return &copy;
}

float SpawnedParticles::Lifetime() const {
    // Starting from the lowest float keeps the result negative when no system is left, which Play
    // takes as the sign to remove the object. Systems of 1 s plus 2 s and 2.5 s plus 0.25 s give
    // 3.
    float longest = std::numeric_limits<float>::lowest();
    for (const auto& handle : _particleSystems) {
        const engine::ParticleSystem* system = handle.Get();
        if (system == nullptr) continue;
        longest = std::max(longest, system->Main().Duration + system->Main().StartLifetime.Max);
    }
    return longest;
}

void SpawnedParticles::Play() {
    for (const auto& handle : _particleSystems)
        if (engine::ParticleSystem* system = handle.Get()) system->Play(false);
    const float lifetime = Lifetime();
    if (lifetime <= 0 || !GetGameObject().ActiveInHierarchy()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    StartCoroutine(DestroyAfter(&GetGameObject(), lifetime));
}

}  // namespace kor
