// Sound effects: the audio manager passes requests to the scene's playback engine, which looks the
// clip up, waits its delay in scaled time and keeps one-at-a-time effects from overlapping. A
// recording audio device stands in for the sound output.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/AnimationSfxTrigger.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "presentation/RecordingAudioDevice.h"

namespace kor {
namespace {

using testing::RecordingAudioDevice;

// Sends sound requests through the audio manager and reads the result from the plays the recording
// device has stored. SetUp puts the engine and the manager on one object, without handing either a
// pointer to the other. A test first adds entries to the engine's clip list, then makes its
// request, and steps the harness where a delay, a clip's length or a volume restore has to run
// out. The last test leaves the fixture out because it needs a scene with no playback engine.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioDevice::SetCurrent(&_device);
        auto& object = engine::GameObject::Create("Audio");
        _engine = &object.AddComponent<AudioPlaybackEngine>();
        _manager = &object.AddComponent<AudioManager>();
    }
    // Clears the pointer while _device still exists. Members are destroyed in reverse order, so
    // _device goes before _harness, and scene objects torn down with the harness must not find a
    // destroyed device.
    void TearDown() override { engine::AudioDevice::SetCurrent(nullptr); }

    // The recording device takes the single byte as the length in tenths of a second, so 15 gives
    // 1.5 s and the longest possible clip is 25.5 s.
    std::shared_ptr<const engine::AudioClip> Sound(const char* name, std::uint8_t tenthsOfSeconds) {
        const std::uint8_t bytes[] = {tenthsOfSeconds};
        return engine::AudioClip::FromBytes(bytes, name);
    }

    engine::testing::Harness _harness;
    RecordingAudioDevice _device;
    AudioPlaybackEngine* _engine = nullptr;
    AudioManager* _manager = nullptr;
};

TEST_F(AudioTest, ClipsWithoutSoundWarnAndPlayNothing) {
    // An entry with a null clip is a different case from no entry at all: Woosh is listed without
    // a sound, Speedup is not listed, and each has its own warning.
    _engine->AudioClips().push_back({Clip::Woosh, nullptr});
    _manager->PlayClip(Clip::Speedup);
    _manager->PlayClip(Clip::Woosh);
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "Missing AudioClipSettings for Speedup"));
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "This audio clip for Woosh has not been set yet"));
    EXPECT_TRUE(_device.plays.empty());
}

TEST_F(AudioTest, PlaysTheFirstEntryOfTheClipAtItsVolume) {
    auto speedup = Sound("speedup", 5);
    _engine->AudioClips().push_back({Clip::Speedup, speedup});
    // A duplicate entry for the same clip. The lookup must stop at the first one, which the
    // sound's address proves below.
    _engine->AudioClips().push_back({Clip::Speedup, Sound("other", 5)});
    _manager->PlayClip(Clip::Speedup, false, 0.5f, 0.0f);
    ASSERT_EQ(_device.plays.size(), 1u);  // no delay: at once
    EXPECT_EQ(_device.plays[0].sound, &speedup->Sound());
    EXPECT_EQ(_device.plays[0].volume, 0.5f);
    _manager->PlayClip(Clip::Speedup);  // effects overlap freely
    EXPECT_EQ(_device.plays.size(), 2u);
}

TEST_F(AudioTest, OneAtATimeEffectsDoNotOverlapThemselves) {
    // The length lies between the two request times: at 1 s the clip still has 0.5 s to run, at 2
    // s it is over. The device's IsPlaying is always false, so it cannot be what holds the second
    // request back.
    _engine->AudioClips().push_back({Clip::CoinsCashSpent, Sound("coins", 15)});  // 1.5 s
    _manager->PlayClip(Clip::CoinsCashSpent, true, 1.0f, 0.0f);
    _harness.Step(1, 1.0f);
    _manager->PlayClip(Clip::CoinsCashSpent, true, 1.0f, 0.0f);  // 1 s later: dropped
    _harness.Step(1, 1.0f);
    _manager->PlayClip(Clip::CoinsCashSpent, true, 1.0f, 0.0f);  // 2 s after the first: plays
    ASSERT_EQ(_device.plays.size(), 2u);
    // A gap of 2 s shows that the third request played and that the dropped one was not queued to
    // start at 1.5 s.
    EXPECT_NEAR(_device.plays[1].realTime - _device.plays[0].realTime, 2.0, 1e-6);
}

TEST_F(AudioTest, DelayWaitsInScaledTime) {
    _engine->AudioClips().push_back({Clip::ShowReward, Sound("reward", 5)});
    engine::Time::SetTimeScale(0.5f);
    _manager->PlayClip(Clip::ShowReward, false, 1.0f, 1.0f);
    _harness.Step(6, 1.0f / 6.0f);  // one real second: half a second of scaled time
    EXPECT_TRUE(_device.plays.empty());
    // Thirteen steps in all give 13/6 s of real time, about 1.08 s scaled, which is just past the
    // delay of 1 s. Twelve would land on the limit itself, where rounding could decide.
    _harness.Step(7, 1.0f / 6.0f);
    EXPECT_EQ(_device.plays.size(), 1u);
}

TEST_F(AudioTest, EffectsPlayOnTheEffectsSourceAtItsVolume) {
    auto& effects = _engine->GetGameObject().AddComponent<engine::AudioSource>();
    effects.SetVolume(0.5f);
    _engine->SetSfxAudioSource(&effects);
    _engine->AudioClips().push_back({Clip::Woosh, Sound("woosh", 5)});
    _manager->PlayClip(Clip::Woosh, false, 0.5f, 0.0f);
    ASSERT_EQ(_device.plays.size(), 1u);
    // The source's volume multiplies the requested one: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(_device.plays[0].volume, 0.25f);
}

TEST_F(AudioTest, MusicVolumeIsLoweredForARealTimeAndRestored) {
    auto& music = _engine->GetGameObject().AddComponent<engine::AudioSource>();
    _engine->SetMusicAudioSource(&music);
    _manager->SetMusicVolume(0.2f, 0);  // no duration: nothing
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    engine::Time::SetTimeScale(0.25f);  // the restore waits in real time, whatever the scale
    _manager->SetMusicVolume(0.2f, 3);
    EXPECT_FLOAT_EQ(music.Volume(), 0.2f);
    // 29 steps make 2.9 s, just short of the 3 s; the next two reach 3.1 s. In scaled time that
    // would be less than 0.8 s, so a restore that followed the scale would not have happened yet.
    _harness.Step(29, 0.1f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.2f);
    _harness.Step(2, 0.1f);
    EXPECT_FLOAT_EQ(music.Volume(), 1.0f);
    // Another volume call cancels a pending restore.
    _manager->SetMusicVolume(0.2f, 1);
    _manager->SetMusicVolume(0.6f);
    // Two seconds, well past the one second of the first call. A restore that was still pending
    // would have overwritten 0.6 by now.
    _harness.Step(20, 0.1f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f);
}

TEST_F(AudioTest, ClipLengthIsTheSoundsOrZeroWithTheWarning) {
    _engine->AudioClips().push_back({Clip::LevelUp, Sound("levelup", 25)});
    EXPECT_FLOAT_EQ(_manager->GetClipLength(Clip::LevelUp), 2.5f);
    EXPECT_FLOAT_EQ(_manager->GetClipLength(Clip::IAPCompleted), 0.0f);
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "Missing AudioClipSettings for IAPCompleted"));
    EXPECT_TRUE(_device.plays.empty());
}

TEST_F(AudioTest, AnimationTriggerPlaysUnlessSilenced) {
    _engine->AudioClips().push_back({Clip::ChestAppear, Sound("chest", 5)});
    auto& trigger = engine::GameObject::Create("Chest").AddComponent<AnimationSfxTrigger>();
    trigger.TriggerSfx(Clip::ChestAppear);
    EXPECT_EQ(_device.plays.size(), 1u);
    // Switches off the trigger component, not the engine: the count stays at the one play from
    // before.
    trigger.SetActive(false);
    trigger.TriggerSfx(Clip::ChestAppear);
    EXPECT_EQ(_device.plays.size(), 1u);
}

// With no engine the request ends in the manager, so even the warning about a missing clip is not
// logged.
TEST(AudioManagerWithoutEngineTest, DoesNothing) {
    engine::testing::Harness harness;
    auto& manager = engine::GameObject::Create("Audio").AddComponent<AudioManager>();
    manager.PlayClip(Clip::Speedup);
    EXPECT_EQ(harness.Log().Entries().size(), 0u);
    EXPECT_TRUE(AudioManager::IsAvailable());
    EXPECT_FALSE(AudioPlaybackEngine::IsAvailable());
}

}  // namespace
}  // namespace kor
