// The particle effects by type: which reward burst a currency gets, a spawned effect playing its
// systems and removing itself after its longest duration plus particle life (at once without
// systems), and the game's own effects: one for every type, made from pictures that exist, each
// showing particles once played and gone when done.
#include <gtest/gtest.h>

#include <string>

#include "currency/Currency.h"
#include "engine/core/GameObject.h"
#include "engine/render/SortingLayer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/ParticleEffects.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/SpawnedParticles.h"

namespace kor {
namespace {

// A template that names its object after its type, so a test can tell which one it got.
ParticlesTemplate Named(ParticleType type) {
    // The type is captured by value because the template is called after this function has
    // returned.
    return [type](engine::GameObject& object) -> SpawnedParticles& {
        object.SetName(std::to_string(static_cast<int>(type)));
        return object.AddComponent<SpawnedParticles>();
    };
}

// Each type is registered with a marker template, so the name of the spawned object tells which
// entry the collection chose for a currency.
TEST(ParticlesAssetCollectionTest, TheRewardBurstOfACurrency) {
    engine::testing::Harness harness;
    std::vector<std::optional<ParticlesAssetCollection::Particles>> entries;
    for (const EnumMember& member : EnumNames<ParticleType>::Members)
        entries.emplace_back(ParticlesAssetCollection::Particles(static_cast<ParticleType>(member.Value),
                                                                 Named(static_cast<ParticleType>(member.Value))));
    auto& collection = engine::GameObject::Create("Particles").AddComponent<ParticlesAssetCollection>(std::move(entries));
    struct Case {
        const char* currency;
        std::optional<ParticleType> expected;
    };
    // XP and LevelUp share one burst. An unknown currency name is expected to behave like a known
    // one without a burst.
    const Case cases[] = {
        {"Cash", ParticleType::UICashReward},     {"Gold", ParticleType::UIGoldReward},
        {"XP", ParticleType::UIXpReward},         {"LevelUp", ParticleType::UIXpReward},
        {"SilverKey", ParticleType::UISilverKeyReward}, {"GoldKey", ParticleType::UIGoldKeyReward},
        {"Token", ParticleType::UITokenReward},   {"Crane", std::nullopt},
        {"FishingRod", std::nullopt},             {"Fish", std::nullopt},
        {"Building", std::nullopt},               {"NoSuchThing", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        // Null is the ordinary answer for a currency without a burst, not a failure: the log must
        // still hold no errors at the end.
        const ParticlesTemplate* effect = collection.GetCurrencyRewardParticles(Currency(c.currency, 1));
        if (!c.expected) {
            EXPECT_EQ(effect, nullptr);
            continue;
        }
        // Stops the test before the dereference below if the burst is missing.
        ASSERT_NE(effect, nullptr);
        SpawnedParticles* spawned = ParticlesAssetCollection::Spawn(*effect, nullptr, {});
        ASSERT_NE(spawned, nullptr);
        EXPECT_EQ(spawned->Name(), std::to_string(static_cast<int>(*c.expected)));
    }
    EXPECT_EQ(harness.Log().Count(engine::LogType::Error), 0u);
}

TEST(ParticlesAssetCollectionTest, ASpawnedEffectPlaysItsSystemsAndGoesAfterTheLongestOne) {
    engine::testing::Harness harness;
    engine::GameObject& object = engine::GameObject::Create("effect");
    // Adds a system as a child of the effect. It neither starts by itself nor loops, so a playing
    // system below must have been started by Play, and the effect has an end.
    auto make = [&object](float duration, float lifetime) {
        auto& system = engine::GameObject::Create("system", object.GetTransform()).AddComponent<engine::ParticleSystem>();
        system.Main().PlayOnAwake = false;
        system.Main().Loop = false;
        system.Main().Duration = duration;
        // A range: particles live between 0.5 and lifetime seconds. The upper bound is the one
        // that counts for how long the effect stays.
        system.Main().StartLifetime = {0.5f, lifetime};
        return &system;
    };
    engine::ParticleSystem* first = make(1, 2);
    engine::ParticleSystem* second = make(0.5f, 3);
    auto& spawned = object.AddComponent<SpawnedParticles>();
    spawned.SetParticleSystems({first, second});
    // The sum is taken per system: 1 + 2 = 3 for the first and 0.5 + 3 = 3.5 for the second.
    // Adding the longest duration to the longest particle life would wrongly give 4.
    EXPECT_FLOAT_EQ(spawned.Lifetime(), 3.5f);
    // The effect destroys its own object, so the test watches it through a handle, which turns
    // false then, and no longer touches the reference.
    engine::Handle<engine::GameObject> alive(&object);
    spawned.Play();
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    // 3.4 s is just short of the 3.5 s lifetime; the 0.2 s that follow take it to 3.6 s, past the
    // end.
    harness.RunFor(3.4, 0.1f);
    EXPECT_TRUE(alive);
    harness.RunFor(0.2, 0.1f);
    EXPECT_FALSE(alive);

    auto& empty = engine::GameObject::Create("empty").AddComponent<SpawnedParticles>();
    engine::Handle<SpawnedParticles> emptyAlive(&empty);
    // Without systems there is nothing to wait for, so a single step is enough for the effect to
    // go.
    empty.Play();
    harness.Step();
    EXPECT_FALSE(emptyAlive);
}

TEST(ParticlesAssetCollectionTest, TheGamesEffectsExistForEveryTypeAndShowParticles) {
    engine::testing::Harness harness;
    // The island's layers, which the scene effects draw in.
    engine::SortingLayer::SetLayers({"Ground", "Default", "GridObjects", ParticleEffects::SceneLayer, "Weather"});
    auto& collection = ParticlesAssetCollection::AddTo(engine::GameObject::Create("ParticlesAssetCollection"));
    engine::GameObject& canvas = engine::GameObject::Create("canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    for (const EnumMember& member : EnumNames<ParticleType>::Members) {
        SCOPED_TRACE(member.Name);
        const ParticlesTemplate* effect = collection.GetAsset(static_cast<ParticleType>(member.Value));
        ASSERT_NE(effect, nullptr);
        // Effects of all types are spawned under the canvas, those for the scene included.
        SpawnedParticles* spawned = ParticlesAssetCollection::Spawn(*effect, &canvas.GetTransform(), {200, 200, 0});
        ASSERT_NE(spawned, nullptr);
        engine::Handle<SpawnedParticles> alive(spawned);
        spawned->Play();
        // Three steps of 0.05 s give the systems time to emit before the particles are counted.
        harness.Step(3, 0.05f);
        // Summed over the effect's systems, so a system that emits nothing yet does not fail the
        // test as long as another shows particles.
        int live = 0;
        for (engine::ParticleSystem* system : spawned->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>())
            live += system->ParticleCount();
        EXPECT_GT(live, 0);
        // Lifetime is read before the run starts, while the effect still exists. With the 0.15 s
        // already played the run goes past the end, and afterwards only the handle may be used.
        harness.RunFor(spawned->Lifetime(), 0.05f);
        EXPECT_FALSE(alive);
    }
    EXPECT_EQ(harness.Log().Count(engine::LogType::Error), 0u);
    // Counted after the loop, so one warning from any type's effect fails the test, though not
    // under that type's name.
    EXPECT_EQ(harness.Log().Count(engine::LogType::Warning), 0u);
}

}  // namespace
}  // namespace kor
