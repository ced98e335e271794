// The game's interface reward bursts play three reward plings a quarter of a second apart (scaled
// time) with their particles, the plings sounding on after the burst is gone; the other effects
// of the collection stay silent.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "currency/Currency.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "events/rewards/SpawnedRewardParticles.h"
#include "presentation/ParticleEffects.h"
#include "presentation/ParticlesAssetCollection.h"
#include "presentation/RecordingAudioDevice.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"

namespace kor {
namespace {

// Runs reward bursts against a recording audio device, so that sounds can be counted and timed
// without being heard. SetUp builds the audio objects, a particle collection and a canvas; each
// test spawns effects from the collection under that canvas, plays them and steps the harness
// clock. The device's list of plays is never cleared within a test, so every count is cumulative.
class SpawnedRewardParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording device goes in before the audio components exist, so anything they play
        // lands in its list.
        engine::AudioDevice::SetCurrent(&_device);
        engine::SortingLayer::SetLayers({"Ground", "Default", "GridObjects", ParticleEffects::SceneLayer, "Weather"});
        auto& audio = engine::GameObject::Create("Audio");
        auto& playback = audio.AddComponent<AudioPlaybackEngine>();
        audio.AddComponent<AudioManager>();
        const std::uint8_t oneTenth[] = {1};
        _pling = engine::AudioClip::FromBytes(oneTenth, "pling");
        playback.AudioClips().push_back({Clip::RewardPling, _pling});
        // The factory decides which component a reward burst carries; the tests tell bursts from
        // other effects by that type.
        _collection = &ParticlesAssetCollection::AddTo(engine::GameObject::Create("ParticlesAssetCollection"),
                                                       [](engine::GameObject& object) -> SpawnedParticles& {
                                                           return object.AddComponent<SpawnedRewardParticles>();
                                                       });
        _canvas = &engine::GameObject::Create("Canvas");
        _canvas->AddComponent<engine::RectTransform>();
        _canvas->AddComponent<engine::Canvas>();
    }
    // The device is a member of the fixture and dies with it, so the global pointer to it is
    // cleared first.
    void TearDown() override { engine::AudioDevice::SetCurrent(nullptr); }

    // A missing template gives null instead of a dereference, so the test fails at its own
    // assertion.
    SpawnedParticles* Spawn(const ParticlesTemplate* effect) {
        return effect != nullptr ? ParticlesAssetCollection::Spawn(*effect, &_canvas->GetTransform(), {100, 100, 0}) : nullptr;
    }
    std::size_t Plings() const {
        std::size_t count = 0;
        // Plays are matched by the address of the clip's sound, so another clip would not count
        // even with equal content.
        for (const auto& play : _device.plays) count += play.sound == &_pling->Sound() ? 1 : 0;
        return count;
    }

    engine::testing::Harness _harness;
    testing::RecordingAudioDevice _device;
    std::shared_ptr<const engine::AudioClip> _pling;
    ParticlesAssetCollection* _collection = nullptr;
    engine::GameObject* _canvas = nullptr;
};

TEST_F(SpawnedRewardParticlesTest, ARewardBurstPlingsThreeTimesAQuarterSecondApartInScaledTime) {
    engine::Time::SetTimeScale(0.5f);
    SpawnedParticles* burst = Spawn(_collection->GetCurrencyRewardParticles(Currency("Gold", 5)));
    ASSERT_NE(dynamic_cast<SpawnedRewardParticles*>(burst), nullptr);
    // The handle can be tested after the burst is destroyed, when the raw pointer may no longer be
    // used.
    engine::Handle<SpawnedParticles> alive(burst);
    burst->Play();
    EXPECT_EQ(Plings(), 1u);  // the first at once
    // Half a real second is a quarter of a second of scaled time: the second pling, not the third.
    _harness.RunFor(0.45, 0.05f);
    EXPECT_EQ(Plings(), 1u);
    // At half speed 0.45 s is 0.225 s scaled, just short of the second pling; 0.55 s is 0.275 s,
    // just past it.
    _harness.RunFor(0.1, 0.05f);
    EXPECT_EQ(Plings(), 2u);
    _harness.RunFor(0.5, 0.05f);
    EXPECT_EQ(Plings(), 3u);
    // Counts plays of every sound, so nothing else was played, and guards the indexing below.
    ASSERT_EQ(_device.plays.size(), 3u);
    // A pling can only start on a frame, so the gap may be off by one 0.05 s step.
    EXPECT_NEAR(_device.plays[1].realTime - _device.plays[0].realTime, 0.5, 0.051);
    EXPECT_NEAR(_device.plays[2].realTime - _device.plays[1].realTime, 0.5, 0.051);
    // Back to normal speed, so that the burst's lifetime passes in as many harness seconds.
    engine::Time::SetTimeScale(1.0f);
    _harness.RunFor(burst->Lifetime() + 0.1, 0.05f);
    EXPECT_FALSE(alive);
    EXPECT_EQ(Plings(), 3u);
}

TEST_F(SpawnedRewardParticlesTest, AClonedBurstStillPlingsAndOtherEffectsStaySilent) {
    SpawnedParticles* burst = Spawn(_collection->GetCurrencyRewardParticles(Currency("Cash", 5)));
    ASSERT_NE(burst, nullptr);
    engine::GameObject& copy = engine::GameObject::Instantiate(burst->GetGameObject(), &_canvas->GetTransform());
    auto* copied = copy.GetComponent<SpawnedRewardParticles>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ParticleSystems().size(), burst->ParticleSystems().size());
    // The copy must refer to its own particle systems, not to those of the burst it was cloned
    // from.
    for (const auto& system : copied->ParticleSystems()) {
        ASSERT_NE(system.Get(), nullptr);
        EXPECT_TRUE(system.Get()->GetGameObject().GetTransform().IsChildOf(copy.GetTransform()));
    }
    // Only the copy is played, so the three plings counted below are its own.
    copied->Play();
    _harness.RunFor(1.0, 0.05f);
    EXPECT_EQ(Plings(), 3u);

    for (ParticleType type : {ParticleType::CashFountain, ParticleType::SceneryDestroy, ParticleType::TreasureChestGoldFountain}) {
        SpawnedParticles* effect = Spawn(_collection->GetAsset(type));
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(dynamic_cast<SpawnedRewardParticles*>(effect), nullptr);
        effect->Play();
    }
    _harness.RunFor(1.0, 0.05f);
    // Still the three from the copy: a second of the other effects has added none.
    EXPECT_EQ(Plings(), 3u);
}

}  // namespace
}  // namespace kor
