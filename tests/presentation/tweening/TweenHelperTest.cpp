// Counters that roll: the tween helper's value over time on the engine's scaled frames, its start
// and stop rules, the number helper's clicks, and the shared alpha setter.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/AudioPlaybackEngine.h"
#include "presentation/tweening/Extensions.h"
#include "presentation/tweening/NumberTweenHelper.h"
#include "presentation/tweening/TweenHelper.h"

namespace kor {
namespace {

// Drives a tween helper frame by frame and checks what it hands to its display hook. The recording
// subclass keeps each value in order, so a test sees how often something was shown as well as
// what. The fixture gives the helper a straight curve, which makes expected values plain fractions
// of the range, and counts finish events. The number helper's test builds its own harness and an
// audio device that counts plays instead of making sound.
class RecordingHelper final : public TweenHelper {
public:
    std::vector<Decimal> shown;

protected:
    void UpdateValue(const Decimal& value) override { shown.push_back(value); }
};

class Silence final : public engine::AudioSound {
public:
    float Length() const override { return 0.05f; }
};

class CountingDevice final : public engine::AudioDevice {
public:
    std::unique_ptr<engine::AudioSound> Decode(std::span<const std::uint8_t>) override {
        return std::make_unique<Silence>();
    }
    // The incremented count doubles as the voice handle, so each play gets a different, non-zero
    // one.
    Voice Play(const engine::AudioSound&, float, bool) override { return static_cast<Voice>(++plays); }
    void Stop(Voice) override {}
    // A voice reads as finished at once, so no earlier click appears to be still sounding.
    bool IsPlaying(Voice) const override { return false; }
    void SetVolume(Voice, float) override {}
    void SetPaused(bool) override {}
    int plays = 0;
};

class TweenHelperTest : public ::testing::Test {
protected:
    TweenHelperTest() {
        helper = &engine::GameObject::Create("counter").AddComponent<RecordingHelper>();
        helper->SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
        helper->FinishedTweeningEvent += [this] { ++finished; };
    }

    engine::testing::Harness harness;
    RecordingHelper* helper = nullptr;
    int finished = 0;
};

TEST_F(TweenHelperTest, NeverTweenedItIsIdleAtZero) {
    EXPECT_FALSE(helper->Running());
    EXPECT_EQ(helper->CurrentValue(), Decimal(0));
}

// No frame is stepped: the goal is shown and the event raised inside TweenTo itself, and the start
// value 0 is never shown.
TEST_F(TweenHelperTest, AZeroTimeShowsTheGoalAtOnce) {
    helper->TweenTo(Decimal(0), Decimal(100), 0);
    ASSERT_EQ(helper->shown.size(), 1u);
    EXPECT_EQ(helper->shown[0], Decimal(100));
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenHelperTest, RollsToTheGoalOnTheLastFrame) {
    helper->TweenTo(Decimal(0), Decimal(100), 1);
    // Quarters add up exactly in binary floating point, so the fourth frame lands on 1 s with no
    // remainder.
    harness.Step(2, 0.25f);
    EXPECT_EQ(helper->shown.back(), Decimal(50));
    EXPECT_TRUE(helper->Running());
    harness.Step(2, 0.25f);
    EXPECT_EQ(helper->shown.back(), Decimal(100));
    EXPECT_FALSE(helper->Running());
    EXPECT_EQ(finished, 1);
    harness.Step(2, 0.25f);
    // The four are 25, 50, 75 and 100: starting a timed tween shows nothing until the first frame.
    EXPECT_EQ(helper->shown.size(), 4u);  // idle: nothing more shown
}

TEST_F(TweenHelperTest, ANewTweenStartsFromTheValueReachedAndAStoppedOneFromItsStart) {
    helper->TweenTo(Decimal(0), Decimal(100), 1);
    harness.Step(2, 0.25f);
    helper->TweenTo(Decimal(200), 1);  // from 50
    harness.Step(2, 0.25f);
    // Halfway from 50 to 200: 50 + 150 * 0.5 = 125.
    EXPECT_EQ(helper->shown.back(), Decimal(125));
    helper->StopTweening();
    EXPECT_FALSE(helper->Running());
    harness.Step(2, 0.25f);
    EXPECT_EQ(helper->shown.back(), Decimal(125));  // the shown value stays
    EXPECT_EQ(helper->CurrentValue(), Decimal(50));  // but reads as the stopped tween's start
    // Neither the replaced tween nor the stopped one counts as finished.
    EXPECT_EQ(finished, 0);
}

TEST_F(TweenHelperTest, FollowsTheEnginesScaledTime) {
    helper->TweenTo(Decimal(0), Decimal(100), 1);
    engine::Time::SetTimeScale(0);
    // Unscaled, these 2.5 s would be more than enough to finish the 1 s tween.
    harness.Step(10, 0.25f);
    EXPECT_EQ(helper->CurrentTime, 0.0f);
}

TEST(NumberTweenHelperTest, ClicksOncePerFrameTheShownNumberGrows) {
    engine::testing::Harness harness;
    CountingDevice device;
    engine::AudioDevice::SetCurrent(&device);
    auto& audio = engine::GameObject::Create("Audio");
    auto& playback = audio.AddComponent<AudioPlaybackEngine>();
    // Decode ignores its input, so one arbitrary byte is enough for a clip.
    const std::uint8_t bytes[] = {1};
    playback.AudioClips().push_back({Clip::Click, engine::AudioClip::FromBytes(bytes, "click")});
    audio.AddComponent<AudioManager>();
    auto& counter = engine::GameObject::Create("counter").AddComponent<NumberTweenHelper>();
    counter.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    counter.SetPlayIncrementSound(true);
    counter.TweenTo(Decimal(0), Decimal(3), 1);
    harness.Step(70);  // a second at 60 frames per second, and a few frames for the float sum
    // The value rises by about 0.05 a frame, yet only reaching 1, 2 and 3 clicks.
    EXPECT_EQ(device.plays, 3);
    counter.TweenTo(Decimal(3), Decimal(0), 1);
    harness.Step(70);
    EXPECT_EQ(device.plays, 3);  // counting down never clicks
    // The device is a local destroyed before the harness, so the global pointer must be cleared
    // first.
    engine::AudioDevice::SetCurrent(nullptr);
}

TEST(TweenExtensionsTest, ColorAlphaKeepsTheOtherChannels) {
    engine::testing::Harness harness;
    auto& image = engine::GameObject::Create("image").AddComponent<engine::Image>();
    // The three colour channels differ, so a mixed-up channel would fail the comparison too.
    image.SetColor({1, 0.5f, 0.25f, 1});
    tweening::extensions::UpdateColorAlpha(image, 0.2f);
    EXPECT_EQ(image.GetColor(), (engine::Color{1, 0.5f, 0.25f, 0.2f}));
}

}  // namespace
}  // namespace kor
