// The game's particle effects, one template per ParticleType, drawn from the particle pictures under
// content/sprites/particles (made by tools/make-sprites): what the particle asset collection of the
// game scene holds. Interface effects (the plings' coin fountains, the reward bursts) are drawn on
// the canvas they are spawned under, in canvas units; the scenery dust in the island's world units,
// above its tiles; the treasure chests' fountains in the units of the chest popup's own scene.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Color.h"

#include "presentation/ParticlesAssetCollection.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Sprite;
}  // namespace engine

namespace kor {

class SpawnedParticles;
class SpriteLibrary;

class ParticleEffects {
public:
    // Sorting layer of the scene effects: above every tile of the island.
    static constexpr const char* SceneLayer = "BuildingPreview";

    // A trail of sparkles behind a flying interface icon: a one-shot system of `seconds` on a new
    // child of the icon whose sparkles stay where they were shed (canvas units), drawn on the canvas.
    static engine::ParticleSystem& SparkleTrail(engine::GameObject& icon, const engine::Sprite* sparkle, float seconds);

    // A one-shot burst of `count` pieces of the picture thrown out all round from a new child of an
    // interface object, falling under gravity, each piece tinted between the two colours (canvas
    // units, drawn on the canvas): confetti, a balloon popping. Not played until told.
    static engine::ParticleSystem& CanvasBurst(engine::GameObject& parent, const char* name,
                                               const engine::Sprite* piece, engine::Color from, engine::Color to,
                                               int count, float speed);

    // The sparkles a tap on the chest of the chest popup's scene throws out where it landed (that
    // scene's units), added to the object; not played until told.
    static SpawnedParticles& ChestTapSparkles(engine::GameObject& object, const engine::Sprite* sparkle);

    // One entry per ParticleType (the library is not owned and must outlive the collection's users).
    // The interface reward bursts are played by what `rewardBursts` adds (none: SpawnedParticles).
    static std::vector<std::optional<ParticlesAssetCollection::Particles>> EntriesOf(SpriteLibrary& sprites,
                                                                                  SpawnedParticlesMaker rewardBursts = {});
};

}  // namespace kor
