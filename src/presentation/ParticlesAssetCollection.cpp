#include "presentation/ParticlesAssetCollection.h"

#include "currency/Currency.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ParticleEffects.h"
#include "presentation/SpawnedParticles.h"
#include "presentation/SpriteLibrary.h"
#include "presentation/tweening/Extensions.h"

namespace kor {

ParticlesAssetCollection& ParticlesAssetCollection::AddTo(engine::GameObject& object, SpawnedParticlesMaker rewardBursts) {
    auto library = std::make_shared<SpriteLibrary>();
    std::vector<std::optional<Particles>> entries = ParticleEffects::EntriesOf(*library, std::move(rewardBursts));
    return object.AddComponent<ParticlesAssetCollection>(std::move(entries), std::move(library));
}

const ParticlesTemplate* ParticlesAssetCollection::GetCurrencyRewardParticles(const Currency& currency) const {
    switch (currency.ToCurrencyType()) {
        case CurrencyType::Cash: return GetAsset(ParticleType::UICashReward);
        case CurrencyType::Gold: return GetAsset(ParticleType::UIGoldReward);
        case CurrencyType::XP: return GetAsset(ParticleType::UIXpReward);
        case CurrencyType::SilverKey: return GetAsset(ParticleType::UISilverKeyReward);
        case CurrencyType::GoldKey: return GetAsset(ParticleType::UIGoldKeyReward);
        case CurrencyType::Token: return GetAsset(ParticleType::UITokenReward);
        // Callers must expect null here, as a currency without a burst is a normal case.
        default: return nullptr;
    }
}

const engine::Sprite* ParticlesAssetCollection::Picture(std::string_view name) {
    return _library != nullptr ? _library->Get(name) : nullptr;
}

SpawnedParticles* ParticlesAssetCollection::Spawn(const ParticlesTemplate& effect, engine::Transform* parent,
                                                  engine::Vector3 worldPosition) {
    if (!effect) return nullptr;
    engine::GameObject& object =
        parent != nullptr ? engine::GameObject::Create("Particles", *parent) : engine::GameObject::Create("Particles");
    SpawnedParticles& spawned = effect(object);
    // An effect spawned into a laid-out list (a burst beside a row) stays where it is put rather than
    // being placed as one more row. Asked after the effect is made: the new object has a plain
    // transform until the effect gives it its rectangle.
    if (engine::RectTransform::Of(object.GetTransform()) != nullptr)
        object.AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    tweening::extensions::SetWorldPosition(object.GetTransform(), worldPosition);
    return &spawned;
}

}  // namespace kor
