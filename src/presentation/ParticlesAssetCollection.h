// The scene-wide collection of particle-effect templates, one per ParticleType: coin fountains,
// the dust of removed scenery, the reward bursts of the interface and the treasure chest fountains.
// A template adds an effect's components to a new object and returns its SpawnedParticles.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "presentation/DictionaryAssetCollection.h"
#include "presentation/ParticleType.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace kor {

class Currency;
class SpawnedParticles;
class SpriteLibrary;

using ParticlesTemplate = std::function<SpawnedParticles&(engine::GameObject& object)>;
// Adds the playing component of an effect to its object: the plain SpawnedParticles, or a kind that
// does more when played (the reward bursts' sounds, which belong to the rewards).
using SpawnedParticlesMaker = std::function<SpawnedParticles&(engine::GameObject& object)>;

class ParticlesAssetCollection final
    : public DictionaryAssetCollection<ParticleType, ParticlesTemplate, ParticlesAssetCollection> {
public:
    using Particles = SerializableDictionary;

    explicit ParticlesAssetCollection(std::vector<std::optional<Particles>> entries,
                                      std::shared_ptr<SpriteLibrary> library = nullptr)
        : DictionaryAssetCollection(std::move(entries)), _library(std::move(library)) {}

    // Adds the collection with the game's own effects (ParticleEffects) to the object; the interface
    // reward bursts are played by what `rewardBursts` adds (without one: plain SpawnedParticles).
    static ParticlesAssetCollection& AddTo(engine::GameObject& object, SpawnedParticlesMaker rewardBursts = {});

    // The interface reward burst of a currency: cash, gold, XP, silver and gold keys and tokens have
    // one (the type is the currency type plus 3); every other currency none, without a message.
    const ParticlesTemplate* GetCurrencyRewardParticles(const Currency& currency) const;

    // A picture of the effects' own ("particles/sparkle"), for effects made outside the collection
    // (an icon's trail); null when there is none.
    const engine::Sprite* Picture(std::string_view name);

    // Makes the effect of the template under `parent` (none: at the scene's root) at a world
    // position, unturned; null for an empty template. The caller plays it.
    static SpawnedParticles* Spawn(const ParticlesTemplate& effect, engine::Transform* parent,
                                   engine::Vector3 worldPosition);

private:
    std::shared_ptr<SpriteLibrary> _library;
};

}  // namespace kor
