// Music: the audio manager starts and stops the playback engine's music source as the music setting
// says, at once when it is bound to the settings and on every later change; the music is not
// restarted while it plays. A recording audio device stands in for the sound output.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "device/Settings.h"
#include "foundation/storage/StorageDictionary.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "localization/Localization.h"

namespace kor {
namespace {

class Sound final : public engine::AudioSound {
public:
    explicit Sound(std::string header) : header(std::move(header)) {}
    float Length() const override { return 8.0f; }
    std::string header;  // the first bytes it was decoded from
};

// Voices play until stopped; every start is recorded.
class VoiceDevice final : public engine::AudioDevice {
public:
    struct Start {
        const engine::AudioSound* sound;
        bool loop;
    };

    std::unique_ptr<engine::AudioSound> Decode(std::span<const std::uint8_t> bytes) override {
        return std::make_unique<Sound>(std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(4, bytes.size())));
    }
    Voice Play(const engine::AudioSound& sound, float, bool loop) override {
        starts.push_back({&sound, loop});
        playing.push_back(true);
        return static_cast<Voice>(playing.size() - 1);
    }
    void Stop(Voice voice) override {
        if (voice >= 0 && voice < static_cast<Voice>(playing.size())) playing[static_cast<std::size_t>(voice)] = false;
    }
    bool IsPlaying(Voice voice) const override {
        return voice >= 0 && voice < static_cast<Voice>(playing.size()) && playing[static_cast<std::size_t>(voice)];
    }
    void SetVolume(Voice, float) override {}
    void SetPaused(bool) override {}

    int Playing() const { return static_cast<int>(std::count(playing.begin(), playing.end(), true)); }

    std::vector<Start> starts;
    std::vector<bool> playing;
};

// The playback engine with the game's music track, an audio manager and the device settings.
class AudioMusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioDevice::SetCurrent(&device);
        playback = &AudioPlaybackEngine::Create();
        manager = &engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    }
    void TearDown() override {
        engine::AudioDevice::SetCurrent(nullptr);
        Localization::ResetForTesting();
    }

    // Replaces the settings; the managers must no longer follow the old ones.
    Settings& MakeSettings(bool musicEnabled) {
        StorageDictionary storage;
        storage.Set(std::string(Settings::MusicEnabledKey), musicEnabled);
        storage.Set(std::string(Settings::CultureIdentifierKey), std::string("English"));
        settings = std::make_unique<Settings>(storage);
        return *settings;
    }

    // Like the model's, they outlive the scene objects (destroyed with the harness).
    std::unique_ptr<Settings> settings;
    engine::testing::Harness harness;
    VoiceDevice device;
    AudioPlaybackEngine* playback = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioMusicTest, TheGamesTrackLoopsOnTheMusicSource) {
    engine::AudioSource* music = playback->MusicAudioSource();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(static_cast<const Sound&>(music->Clip()->Sound()).header, "RIFF");  // content/audio/Music.wav
    EXPECT_TRUE(device.starts.empty());  // nothing plays before the settings say so
}

TEST_F(AudioMusicTest, InitializeAppliesTheMusicSettingAtOnce) {
    struct Case {
        const char* name;
        bool musicEnabled;
        int playing;
    };
    for (const Case& c : {Case{"music on", true, 1}, Case{"music off", false, 0}}) {
        SCOPED_TRACE(c.name);
        device.starts.clear();
        device.playing.clear();
        playback->MusicAudioSource()->Stop();
        manager->Initialize(MakeSettings(c.musicEnabled));
        EXPECT_EQ(device.Playing(), c.playing);
        EXPECT_EQ(static_cast<int>(device.starts.size()), c.playing);
        if (c.playing == 1) {
            EXPECT_EQ(device.starts[0].sound, &playback->MusicAudioSource()->Clip()->Sound());
            EXPECT_TRUE(device.starts[0].loop);
        }
        manager->Deinitialize();
    }
}

TEST_F(AudioMusicTest, TogglingTheSettingStartsAndStopsTheMusic) {
    manager->Initialize(MakeSettings(true));
    ASSERT_EQ(device.Playing(), 1);

    settings->ToggleMusic(false);
    EXPECT_EQ(device.Playing(), 0);
    settings->ToggleMusic(true);
    EXPECT_EQ(device.Playing(), 1);
    EXPECT_EQ(device.starts.size(), 2u);

    // Other settings changes leave the playing music alone.
    settings->ToggleSoundEffects(false);
    manager->ToggleMusic();
    EXPECT_EQ(device.starts.size(), 2u);
    EXPECT_EQ(device.Playing(), 1);

    // A manager that no longer follows the settings leaves the music as it is.
    manager->Deinitialize();
    settings->ToggleMusic(false);
    EXPECT_EQ(device.Playing(), 1);
}

TEST_F(AudioMusicTest, TheMusicGoesOnAcrossSceneLoadsAndAManagerOfTheNextScene) {
    engine::SceneManager::Register("Next", [](engine::Scene) {
        engine::GameObject::Create("AudioManager").AddComponent<AudioManager>();
    });
    manager->Initialize(MakeSettings(true));
    harness.LoadScene("Next", engine::LoadSceneMode::Single);
    ASSERT_TRUE(AudioPlaybackEngine::IsAvailable());  // the engine survived the load
    ASSERT_TRUE(AudioManager::IsAvailable());
    AudioManager::Instance()->Initialize(*settings);
    EXPECT_EQ(device.starts.size(), 1u);  // not restarted
    EXPECT_EQ(device.Playing(), 1);
    settings->ToggleMusic(false);
    EXPECT_EQ(device.Playing(), 0);
}

}  // namespace
}  // namespace kor
