// Sounds through SDL2_mixer on the dummy driver: clips from the content folder, a source's own
// (looping) clip and its overlapping one-shots, volume, and silence without a device; the device
// that opens on its first sound (the backend's), before which nothing reaches a device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/DeferredAudioDevice.h"
#include "engine/backend/sdl2/Sdl2Backend.h"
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

// What reached the device behind the deferred one.
struct Calls {
    int decodes = 0, plays = 0, stops = 0, volumes = 0;
    std::vector<bool> pauses;
};

class FakeSound final : public AudioSound {
public:
    float Length() const override { return 1; }
};

class FakeDevice final : public AudioDevice {
public:
    explicit FakeDevice(Calls& calls) : _calls(calls) {}
    std::unique_ptr<AudioSound> Decode(std::span<const std::uint8_t>) override {
        ++_calls.decodes;
        return std::make_unique<FakeSound>();
    }
    Voice Play(const AudioSound&, float, bool) override { return ++_calls.plays; }
    void Stop(Voice) override { ++_calls.stops; }
    bool IsPlaying(Voice voice) const override { return voice > 0 && voice <= _calls.plays; }
    void SetVolume(Voice, float) override { ++_calls.volumes; }
    void SetPaused(bool paused) override { _calls.pauses.push_back(paused); }

private:
    Calls& _calls;
};

TEST(DeferredAudioDeviceTest, OpensOnTheFirstDecodeOrPlayOnceAndKeepsAPauseForIt) {
    const std::vector<std::uint8_t> bytes(4, 1);
    const FakeSound sound;
    struct Case {
        const char* name;
        bool pauseFirst;
        bool decodeFirst;  // else play first
        bool opens;        // the opener gives a device
    };
    for (const Case& c : {Case{"decode", false, true, true}, Case{"play", false, false, true},
                          Case{"paused, then decode", true, true, true}, Case{"no device", false, true, false}}) {
        SCOPED_TRACE(c.name);
        Calls calls;
        int opened = 0;
        DeferredAudioDevice deferred([&]() -> std::unique_ptr<AudioDevice> {
            ++opened;
            return c.opens ? std::make_unique<FakeDevice>(calls) : nullptr;
        });
        // Before any sound: nothing opens, no voice plays, nothing reaches a device.
        if (c.pauseFirst) deferred.SetPaused(true);
        deferred.Stop(1);
        deferred.SetVolume(1, 0.5f);
        EXPECT_FALSE(deferred.IsPlaying(1));
        EXPECT_FALSE(deferred.Tried());
        EXPECT_EQ(opened, 0);

        if (c.decodeFirst) {
            EXPECT_EQ(deferred.Decode(bytes) != nullptr, c.opens);
        } else {
            EXPECT_EQ(deferred.Play(sound, 1, false) != AudioDevice::NoVoice, c.opens);
        }
        EXPECT_TRUE(deferred.Tried());
        EXPECT_EQ(deferred.Device() != nullptr, c.opens);
        EXPECT_EQ(calls.decodes, c.opens && c.decodeFirst ? 1 : 0);
        EXPECT_EQ(calls.pauses, c.opens && c.pauseFirst ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(calls.stops + calls.volumes, 0);  // the calls before the opening were not replayed

        // Once open (or failed) it is never opened again; the calls go through to the device.
        const AudioDevice::Voice voice = deferred.Play(sound, 1, true);
        EXPECT_EQ(deferred.IsPlaying(voice), c.opens);
        deferred.Stop(voice);
        deferred.Decode(bytes);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(calls.stops, c.opens ? 1 : 0);
    }
}

TEST(DeferredAudioDeviceTest, TheBackendOpensItsMixerWithTheFirstSoundNotAtStart) {
    engine::testing::Harness harness;
    Sdl2Backend backend;
    BackendOptions options;
    options.headless = true;
    options.width = 320;
    options.height = 200;
    ASSERT_TRUE(backend.Initialize(options));
    ASSERT_NE(backend.GetAudio(), nullptr);
    EXPECT_EQ(AudioDevice::Current(), backend.GetAudio());
    EXPECT_FALSE(backend.GetAudio()->Tried());
    auto beep = AudioClip::Load("audio/test/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->Length(), 0.25f, 0.01f);
    ASSERT_NE(backend.GetAudio()->Device(), nullptr);
    EXPECT_TRUE(static_cast<SdlAudioDevice*>(backend.GetAudio()->Device())->IsDummy());
    AudioSource& source = GameObject::Create("source").AddComponent<AudioSource>();
    source.SetClip(beep.get());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    beep.reset();
    backend.Shutdown();
    EXPECT_EQ(AudioDevice::Current(), nullptr);
}

}  // namespace
