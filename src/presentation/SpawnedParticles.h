// A particle effect made from a template (a fountain of coins, the dust of removed scenery, a reward
// burst): the particle systems it starts, in order, when played. Playing it also schedules its own
// end: the object is removed once the longest system has had its duration plus its longest particle
// life (at once when it has no systems). Callers make the object from its template where the
// effect belongs (as a child of the icon or object that rewards), then call Play.
#pragma once

#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"

namespace kor {

class SpawnedParticles : public engine::Component {
public:
    SpawnedParticles() { SetReceivesFrameCalls(false); }

    // Template side (not owned: systems on this object or its children).
    void SetParticleSystems(std::vector<engine::ParticleSystem*> systems);
    const std::vector<engine::Handle<engine::ParticleSystem>>& ParticleSystems() const { return _particleSystems; }

    virtual void Play();

    engine::Component* CloneTo(engine::GameObject& target) const override;
    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& system : _particleSystems) system = map.Remap(system);
    }
    // Seconds from Play until the object is removed: the largest duration plus upper start lifetime
    // of its systems; negative without any.
    float Lifetime() const;

private:
    std::vector<engine::Handle<engine::ParticleSystem>> _particleSystems;
};

}  // namespace kor
