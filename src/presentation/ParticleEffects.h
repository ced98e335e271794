// The game's particle effects, one template per ParticleType, drawn from the particle pictures under
// content/sprites/particles (made by tools/make-sprites): what the particle asset collection of the
// game scene holds. Interface effects (the plings' coin fountains, the reward bursts) are drawn on
// the canvas they are spawned under, in canvas units; scene effects (scenery dust, the treasure
// chests' fountains) in world units, above the island's tiles.
#pragma once

#include <optional>
#include <vector>

#include "presentation/ParticlesAssetCollection.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace kor {

class SpriteLibrary;

class ParticleEffects {
public:
    // Sorting layer of the scene effects: above every tile of the island.
    static constexpr const char* SceneLayer = "BuildingPreview";

    // A trail of sparkles behind a flying interface icon: a one-shot system of `seconds` on a new
    // child of the icon whose sparkles stay where they were shed (canvas units), drawn on the canvas.
    static engine::ParticleSystem& SparkleTrail(engine::GameObject& icon, const engine::Sprite* sparkle, float seconds);

    // One entry per ParticleType (the library is not owned and must outlive the collection's users).
    static std::vector<std::optional<ParticlesAssetCollection::Particles>> EntriesOf(SpriteLibrary& sprites);
};

}  // namespace kor
