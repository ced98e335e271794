// The game's sound effects: every clip has an effect file in the content folder that the game's
// decoder reads, and the playback engine made at start plays each of them without a warning. The
// effects are decoded on their first play, and the music when its source is first asked for, not at
// start. The decoding goes through SDL2_mixer on
// its dummy driver; a counting device in front of it records what is decoded and played.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/sdl2/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/testing/Harness.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "presentation/audio/Clip.h"

namespace kor {
namespace {

// Decodes with the real device; plays nothing but records each start.
class CountingDevice final : public engine::AudioDevice {
public:
    explicit CountingDevice(engine::AudioDevice& decoder) : _decoder(decoder) {}

    std::unique_ptr<engine::AudioSound> Decode(std::span<const std::uint8_t> bytes) override {
        ++decodes;
        return _decoder.Decode(bytes);
    }
    Voice Play(const engine::AudioSound& sound, float, bool) override {
        plays.push_back(&sound);
        return static_cast<Voice>(plays.size());
    }
    void Stop(Voice) override {}
    bool IsPlaying(Voice) const override { return false; }
    void SetVolume(Voice, float) override {}
    void SetPaused(bool) override {}

    int decodes = 0;
    std::vector<const engine::AudioSound*> plays;

private:
    engine::AudioDevice& _decoder;
};

class AudioEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(sdl, nullptr);
        engine::AudioDevice::SetCurrent(&device);
    }
    void TearDown() override { engine::AudioDevice::SetCurrent(nullptr); }

    std::size_t Warnings() { return harness.Log().Count(engine::LogType::Warning); }

    // The entry Create made for a clip, or null.
    static const AudioPlaybackEngine::AudioClipSettings* EntryOf(AudioPlaybackEngine& playback, Clip clip) {
        for (const auto& entry : playback.AudioClips())
            if (entry.Clip == clip) return &entry;
        return nullptr;
    }

    engine::testing::Harness harness;
    std::unique_ptr<engine::SdlAudioDevice> sdl = engine::SdlAudioDevice::Open(true);
    CountingDevice device{*sdl};
};

TEST_F(AudioEffectsTest, EveryClipHasAShortEffectFileTheDecoderReads) {
    for (const EnumMember& member : EnumNames<Clip>::Members) {
        const auto clip = static_cast<Clip>(member.Value);
        if (AudioPlaybackEngine::IsPlayedElsewhere(clip)) continue;
        SCOPED_TRACE(std::string(member.Name));
        EXPECT_EQ(AudioPlaybackEngine::EffectClipPath(clip), "audio/effects/" + std::string(member.Name));
        const auto sound = engine::AudioClip::Load(AudioPlaybackEngine::EffectClipPath(clip));
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->Name(), member.Name);
        EXPECT_GE(sound->Length(), 0.049f);
        EXPECT_LE(sound->Length(), 1.5f);
    }
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(AudioEffectsTest, TheEngineMadeAtStartPlaysEveryClipWithoutAWarning) {
    AudioPlaybackEngine& playback = AudioPlaybackEngine::Create();
    // Nothing yet: the music waits for its source to be asked for, the effects for their first play.
    EXPECT_EQ(device.decodes, 0);
    int effects = 0;
    for (const EnumMember& member : EnumNames<Clip>::Members) {
        const auto clip = static_cast<Clip>(member.Value);
        SCOPED_TRACE(std::string(member.Name));
        if (AudioPlaybackEngine::IsPlayedElsewhere(clip)) {
            EXPECT_EQ(EntryOf(playback, clip), nullptr);
            continue;
        }
        ++effects;
        playback.PlayClip(clip, false, 1.0f, 0.0f);
        const auto* entry = EntryOf(playback, clip);
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->AudioClip, nullptr);
        EXPECT_EQ(entry->AudioClip->Name(), member.Name);
        ASSERT_EQ(static_cast<int>(device.plays.size()), effects);
        EXPECT_EQ(device.plays.back(), &entry->AudioClip->Sound());
    }
    EXPECT_EQ(effects, static_cast<int>(EnumNames<Clip>::Members.size()) - 1);  // all but the splash jingle
    EXPECT_EQ(device.decodes, effects);
    // A second play uses the sound already loaded.
    playback.PlayClip(Clip::ButtonClick, false, 1.0f, 0.0f);
    EXPECT_EQ(device.decodes, effects);
    EXPECT_EQ(static_cast<int>(device.plays.size()), effects + 1);
    // The music is decoded once, when its source is first asked for.
    for (int ask = 0; ask < 2; ++ask) {
        engine::AudioSource* music = playback.MusicAudioSource();
        ASSERT_NE(music, nullptr);
        ASSERT_NE(music->Clip(), nullptr);
        EXPECT_EQ(device.decodes, effects + 1);
    }
    EXPECT_EQ(Warnings(), 0u);
}

// A content folder of its own: only the effect files written into it exist.
class AudioEffectsContentTest : public AudioEffectsTest {
protected:
    void SetUp() override {
        AudioEffectsTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "kor5-audio-effects-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::filesystem::create_directories(root / "audio" / "effects");
        engine::Resources::SetContentRoot(root);
    }
    void TearDown() override {
        engine::Resources::SetContentRoot({});
        std::error_code error;
        std::filesystem::remove_all(root, error);
        AudioEffectsTest::TearDown();
    }

    void CopyEffect(const std::string& name) {
        std::filesystem::copy_file(std::filesystem::path(KOR5_SOURCE_DIR) / "content/audio/effects" / (name + ".wav"),
                                   root / "audio/effects" / (name + ".wav"));
    }

    std::filesystem::path root;
};

TEST_F(AudioEffectsContentTest, OnlyClipsWithAFileGetAnEntryAndABrokenFileIsTriedOnce) {
    CopyEffect("Woosh");
    std::ofstream(root / "audio/effects/Click.wav", std::ios::binary) << "not a sound at all";
    AudioPlaybackEngine& playback = AudioPlaybackEngine::Create();
    ASSERT_EQ(playback.AudioClips().size(), 2u);
    EXPECT_EQ(device.decodes, 0);
    // The missing music is found missing once its source is asked for, which then plays nothing.
    EXPECT_FALSE(harness.Log().Contains(engine::LogType::Warning, "no sound at audio/Music"));
    ASSERT_NE(playback.MusicAudioSource(), nullptr);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "no sound at audio/Music"));
    EXPECT_EQ(playback.MusicAudioSource()->Clip(), nullptr);

    playback.PlayClip(Clip::Woosh, false, 1.0f, 0.0f);
    EXPECT_EQ(device.plays.size(), 1u);
    harness.Log().Clear();

    playback.PlayClip(Clip::ButtonClick, false, 1.0f, 0.0f);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Missing AudioClipSettings for ButtonClick"));

    playback.PlayClip(Clip::Click, false, 1.0f, 0.0f);
    playback.PlayClip(Clip::Click, false, 1.0f, 0.0f);
    EXPECT_EQ(device.decodes, 2);  // Woosh, and Click only once
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "cannot decode"));
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "This audio clip for Click has not been set yet"));
    EXPECT_EQ(device.plays.size(), 1u);
}

}  // namespace
}  // namespace kor
