// The construction site's own particle effects: the dust that rises from the site while it is being
// built, and the burst of dust and sparkles when the building's shell comes into view. Made by the
// building template as children of the site; the site plays them on its timeline.
#pragma once

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace kor {

class ConstructionParticles {
public:
    // A looping stream of slow dust puffs rising over the footprint (world units), stopped at first.
    static engine::ParticleSystem& Smoke(engine::GameObject& site, const engine::Sprite* dust);
    // A one-shot burst of dust thrown outwards with a few sparkles on a child system, stopped at first.
    static engine::ParticleSystem& Bang(engine::GameObject& site, const engine::Sprite* dust,
                                        const engine::Sprite* sparkle);
};

}  // namespace kor
