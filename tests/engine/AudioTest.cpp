// Sounds through SDL2_mixer on the dummy driver: clips from the content folder, a source's own
// (looping) clip and its overlapping one-shots, volume, and silence without a device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl2/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : device(SdlAudioDevice::Open(true)) {
        if (device) AudioDevice::SetCurrent(device.get());
    }
    ~AudioTest() override { AudioDevice::SetCurrent(nullptr); }

    engine::testing::Harness harness;
    std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(AudioTest, ClipsLoadWithTheirLength) {
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsDummy());
    auto beep = AudioClip::Load("audio/test/beep");
    auto hum = AudioClip::Load("audio/test/hum.wav");
    ASSERT_NE(beep, nullptr);
    ASSERT_NE(hum, nullptr);
    EXPECT_EQ(beep->Name(), "beep");
    EXPECT_NEAR(beep->Length(), 0.25f, 0.01f);
    EXPECT_NEAR(hum->Length(), 1.0f, 0.01f);
    EXPECT_EQ(AudioClip::Load("audio/test/silence"), nullptr);
    EXPECT_EQ(AudioClip::Load("/etc/passwd"), nullptr);
    const std::vector<std::uint8_t> garbage(64, 7);
    EXPECT_EQ(AudioClip::FromBytes(garbage, "garbage"), nullptr);
}

TEST_F(AudioTest, SourcePlaysStopsAndLoopsItsClip) {
    ASSERT_NE(device, nullptr);
    auto hum = AudioClip::Load("audio/test/hum");
    ASSERT_NE(hum, nullptr);
    AudioSource& music = GameObject::Create("music").AddComponent<AudioSource>();
    EXPECT_FALSE(music.IsPlaying());
    music.Play();  // no clip: nothing
    EXPECT_FALSE(music.IsPlaying());
    music.SetClip(hum.get());
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.SetVolume(3);
    EXPECT_FLOAT_EQ(music.Volume(), 1);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.SetEnabled(false);  // disabling stops it
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndNeverTakeOverTheSourcesOwnClip) {
    ASSERT_NE(device, nullptr);
    auto beep = AudioClip::Load("audio/test/beep");
    auto hum = AudioClip::Load("audio/test/hum");
    ASSERT_TRUE(beep && hum);
    AudioSource& effects = GameObject::Create("effects").AddComponent<AudioSource>();
    AudioSource& music = GameObject::Create("music").AddComponent<AudioSource>();
    music.SetClip(hum.get());
    music.Play();
    for (int i = 0; i < 3; ++i) effects.PlayOneShot(*beep, 0.5f);
    EXPECT_FALSE(effects.IsPlaying());  // one-shots are not the source's clip
    EXPECT_TRUE(music.IsPlaying());
    // More one-shots than the mixer has channels: the extra ones are dropped, nothing breaks, and
    // the music's voice is still its own.
    for (int i = 0; i < SdlAudioDevice::Channels + 5; ++i) effects.PlayOneShot(*beep);
    EXPECT_TRUE(music.IsPlaying());
    effects.Stop();
    music.Stop();
    // A channel freed by the music and reused by a one-shot does not make the music "play".
    effects.PlayOneShot(*hum);
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilent) {
    ASSERT_NE(device, nullptr);
    auto beep = AudioClip::Load("audio/test/beep");
    ASSERT_NE(beep, nullptr);
    AudioDevice::SetCurrent(nullptr);
    harness.Log().Clear();
    EXPECT_EQ(AudioClip::Load("audio/test/beep"), nullptr);
    EXPECT_TRUE(harness.Log().Contains(LogType::Warning, "no audio device"));
    AudioSource& source = GameObject::Create("source").AddComponent<AudioSource>();
    source.SetClip(beep.get());
    source.Play();
    source.PlayOneShot(*beep);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
