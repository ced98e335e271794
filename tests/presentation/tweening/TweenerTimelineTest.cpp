// The tweener's timeline on the frame-stepping harness (a manual clock, no game clocks: the engine's
// scaled frame delta drives it). Every track moves its own object's x from 0 to 10 along a straight
// line over its slice; an object a track has not touched yet stays at -1. Each row of the table
// starts a playback and lists the x of every track's object right after the start (frame 0) and
// after each frame, and the frame on which FinishedPlaying is raised. Starting resets every track,
// which writes its start value (0), delayed tracks included.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/Timing.h"
#include "foundation/time/TimingView.h"
#include "presentation/tweening/AnimatedSpriteImage.h"
#include "presentation/tweening/SceneTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "engine/ui/Image.h"
#include "presentation/tweening/Tweener.h"

namespace kor::tweening {
namespace {

constexpr float Untouched = -1;  // where every object starts

struct Slice {
    float Delay;
    float Duration;
};

enum class Start { Forward, Reverse, ForwardWithOffset, ReverseWithOffset };

struct TimelineCase {
    std::string Name;
    std::vector<Slice> Tracks;
    bool Loop;
    Start How;
    float Offset;
    float FrameDelta;
    // Row 0: right after the start; row n: after frame n. One column per track.
    std::vector<std::vector<float>> Expected;
    int FinishedOnFrame;  // 0: never within the rows
    bool EndsAtStart;     // when it finishes: IsAtStart (else IsAtEnd)
};

// A tweener with one linear x track per slice, each on its own object.
struct Timeline {
    explicit Timeline(const std::vector<Slice>& slices, bool loop) {
        engine::GameObject& owner = engine::GameObject::Create("tweener");
        tweener = &owner.AddComponent<Tweener>();
        tweener->SetLoop(loop);
        for (const Slice& slice : slices) {
            engine::GameObject& target = engine::GameObject::Create("target");
            target.GetTransform().SetLocalPosition({Untouched, 0, 0});
            auto& track = owner.AddComponent<TransformLocalPositionXTweenerTrack>();
            track.SetTrackComponent(&target.GetTransform());
            track.SetDelay(slice.Delay);
            track.SetDuration(slice.Duration);
            track.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
            track.SetFrom(0);
            track.SetTarget(10);
            tweener->AddTrack(track);
            targets.push_back(&target.GetTransform());
        }
        tweener->FinishedPlaying += [this](Tweener&) { ++finished; };
    }

    std::vector<float> Values() const {
        std::vector<float> values;
        for (const engine::Transform* t : targets) values.push_back(t->LocalPosition().x);
        return values;
    }

    Tweener* tweener = nullptr;
    std::vector<engine::Transform*> targets;
    int finished = 0;
};

std::string Show(const std::vector<float>& values) {
    std::string text = "{";
    for (float v : values) text += " " + std::to_string(v);
    return text + " }";
}

TEST(TweenerTimelineTest, TableOfPlaybacks) {
    const std::vector<TimelineCase> cases = {
        {"forward", {{0, 1}}, false, Start::Forward, 0, 0.25f, {{0}, {2.5f}, {5}, {7.5f}, {10}}, 4, false},
        {"reverse starts at the end state", {{0, 1}}, false, Start::Reverse, 0, 0.25f,
         {{10}, {7.5f}, {5}, {2.5f}, {0}}, 4, true},
        {"a delayed track waits for its delay", {{0, 1}, {1, 1}}, false, Start::Forward, 0, 0.5f,
         {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}}, 4, false},
        // Reversed, the delayed track is last written on the last frame at or above its delay: it
        // stops short of its start value; the final step at 0 writes only tracks without delay.
        {"reverse leaves a delayed track short of its start", {{0, 1}, {1, 1}}, false, Start::Reverse, 0, 0.75f,
         {{10, 10}, {10, 2.5f}, {5, 2.5f}, {0, 2.5f}}, 3, true},
        // Duration 0: the end value from the delay on, also exactly at the delay (never 0/0).
        {"duration 0 shows its end from its delay", {{0, 1}, {0.5f, 0}}, false, Start::Forward, 0, 0.25f,
         {{0, 0}, {2.5f, 0}, {5, 10}, {7.5f, 10}, {10, 10}}, 4, false},
        {"duration 0 at delay 0 ends at once", {{0, 0}}, false, Start::Forward, 0, 0.25f, {{10}, {10}}, 1, false},
        {"duration 0 reversed", {{0, 1}, {0.5f, 0}}, false, Start::Reverse, 0, 0.25f,
         {{10, 10}, {7.5f, 10}, {5, 10}, {2.5f, 10}, {0, 10}}, 4, true},
        // Looping: the overshooting frame shows the clamped end, the next wraps to 0 and adds a whole
        // frame; no event, ever.
        {"loop", {{0, 1}}, true, Start::Forward, 0, 0.4f, {{0}, {4}, {8}, {10}, {4}, {8}, {10}, {4}}, 0, false},
        // Reversed, the overshooting frame's point lies below 0, before every delay: nothing is written.
        {"loop in reverse", {{0, 1}}, true, Start::Reverse, 0, 0.4f, {{10}, {6}, {2}, {2}, {6}}, 0, false},
        {"offset on a loop is the remainder", {{0, 1}}, true, Start::ForwardWithOffset, 2.5f, 0.25f,
         {{5}, {7.5f}, {10}, {2.5f}}, 0, false},
        {"offset beyond a non-loop is clamped: ends next frame", {{0, 1}}, false, Start::ForwardWithOffset, 2.5f,
         0.25f, {{10}, {10}}, 1, false},
        {"negative offset is clamped to the start", {{0, 1}}, false, Start::ForwardWithOffset, -3, 0.5f,
         {{0}, {5}, {10}}, 2, false},
        {"reverse with offset", {{0, 1}}, false, Start::ReverseWithOffset, 0.25f, 0.25f, {{7.5f}, {5}, {2.5f}, {0}},
         3, true},
        {"no tracks: finishes on the first frame", {}, false, Start::Forward, 0, 0.25f, {{}, {}}, 1, false},
        {"no tracks, looping: never finishes", {}, true, Start::Forward, 0, 0.25f, {{}, {}, {}, {}}, 0, false},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::testing::Harness harness;
        engine::Time::SetMaximumDeltaTime(1);  // frames as long as the table's are not cut
        Timeline timeline(c.Tracks, c.Loop);
        harness.Step();  // the components start
        switch (c.How) {
            case Start::Forward: timeline.tweener->Play(); break;
            case Start::Reverse: timeline.tweener->PlayReverse(); break;
            case Start::ForwardWithOffset: timeline.tweener->PlayWithOffset(c.Offset); break;
            case Start::ReverseWithOffset: timeline.tweener->PlayReverseWithOffset(c.Offset); break;
        }
        for (std::size_t frame = 0; frame < c.Expected.size(); ++frame) {
            if (frame > 0) harness.Step(1, c.FrameDelta);
            const std::vector<float> values = timeline.Values();
            ASSERT_EQ(values.size(), c.Expected[frame].size());
            for (std::size_t i = 0; i < values.size(); ++i) {
                EXPECT_FALSE(std::isnan(values[i]));
                EXPECT_NEAR(values[i], c.Expected[frame][i], 1e-4f)
                    << "frame " << frame << " track " << i << ": " << Show(values);
            }
            const bool shouldHaveFinished = c.FinishedOnFrame > 0 && static_cast<int>(frame) >= c.FinishedOnFrame;
            EXPECT_EQ(timeline.finished, shouldHaveFinished ? 1 : 0) << "frame " << frame;
            EXPECT_EQ(timeline.tweener->IsPlaying(), !shouldHaveFinished) << "frame " << frame;
        }
        if (c.FinishedOnFrame > 0) {
            EXPECT_EQ(timeline.tweener->IsAtStart(), c.EndsAtStart);
            EXPECT_EQ(timeline.tweener->IsAtEnd(), !c.EndsAtStart);
            EXPECT_EQ(timeline.tweener->IsPlaybackReversed(), c.How == Start::Reverse || c.How == Start::ReverseWithOffset);
        } else {
            EXPECT_FALSE(timeline.tweener->IsAtStart());
            EXPECT_FALSE(timeline.tweener->IsAtEnd());
        }
    }
}

TEST(TweenerTimelineTest, MisuseIsLoggedAndChangesNothing) {
    engine::testing::Harness harness;
    Timeline timeline({{0, 1}}, false);
    harness.Step();
    timeline.tweener->Stop();
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Tweener isn't playing."));
    timeline.tweener->Play();
    harness.Step(1, 0.25f);
    // A playing tweener is not reversed by PlayReverse: it keeps its direction and time.
    timeline.tweener->PlayReverse();
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Tweener is already playing."));
    EXPECT_FALSE(timeline.tweener->IsPlaybackReversed());
    timeline.tweener->Reset(true);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Warning, "Can't reset while playing."));
    harness.Step(1, 0.25f);
    EXPECT_NEAR(timeline.Values()[0], 5, 1e-4f);
    // Paused, the timeline stands still; StopAndReset puts it back to a known state without an event.
    timeline.tweener->TogglePause();
    harness.Step(4, 0.25f);
    EXPECT_NEAR(timeline.Values()[0], 5, 1e-4f);
    timeline.tweener->StopAndReset(true);
    EXPECT_NEAR(timeline.Values()[0], 10, 1e-4f);
    EXPECT_TRUE(timeline.tweener->IsAtEnd());
    EXPECT_EQ(timeline.finished, 0);
}

TEST(TweenerTimelineTest, FirstListedTrackWinsAtResetAndTheLaterOneWhileBothRun) {
    engine::testing::Harness harness;
    engine::GameObject& owner = engine::GameObject::Create("tweener");
    auto& tweener = owner.AddComponent<Tweener>();
    engine::GameObject& target = engine::GameObject::Create("target");
    auto addTrack = [&](float delay, float from, float to) {
        auto& track = owner.AddComponent<TransformLocalPositionXTweenerTrack>();
        track.SetTrackComponent(&target.GetTransform());
        track.SetDelay(delay);
        track.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
        track.SetFrom(from);
        track.SetTarget(to);
        return &track;
    };
    // Given out of order: the list is sorted by delay.
    TweenerTrackBase* late = addTrack(0.5f, 100, 200);
    TweenerTrackBase* early = addTrack(0, 0, 10);
    tweener.SetTracks({late, early});
    EXPECT_EQ(tweener.GetTrack(0), early);
    EXPECT_FLOAT_EQ(tweener.AnimationTime(), 1.5f);
    tweener.Reset(false);
    EXPECT_FLOAT_EQ(target.GetTransform().LocalPosition().x, 0);
    tweener.Play();
    harness.Step(3, 0.25f);  // T = 0.75: both run, the later-listed writes last
    EXPECT_NEAR(target.GetTransform().LocalPosition().x, 125, 1e-3f);
}

TEST(TweenerTimelineTest, DynamicStartIsReadWhenTheTrackStarts) {
    engine::testing::Harness harness;
    engine::GameObject& owner = engine::GameObject::Create("tweener");
    auto& tweener = owner.AddComponent<Tweener>();
    engine::GameObject& target = engine::GameObject::Create("target");
    auto& first = owner.AddComponent<TransformLocalPositionXTweenerTrack>();
    first.SetTrackComponent(&target.GetTransform());
    first.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    first.SetFrom(0);
    first.SetTarget(40);
    auto& second = owner.AddComponent<TransformLocalPositionXTweenerTrack>();
    second.SetTrackComponent(&target.GetTransform());
    second.SetDelay(1);
    second.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    second.SetDynamicFrom(true);
    second.SetTarget(0);
    tweener.SetTracks({&first, &second});
    tweener.Play();
    harness.Step(4, 0.25f);  // T = 1: the second track takes 40, where the first left the object
    EXPECT_FLOAT_EQ(second.From(), 40);
    harness.Step(2, 0.25f);
    EXPECT_NEAR(target.GetTransform().LocalPosition().x, 20, 1e-3f);
}

TEST(TweenerTimelineTest, TheGameClocksDriveItWhenTheTimingViewIsThere) {
    engine::testing::Harness harness;
    StorageDictionary storage;
    Timing timing(storage);
    timing.SetTimeScale(DeltaTimeType::Animation, 2.0);
    auto& view = engine::GameObject::Create("TimingView").AddComponent<TimingView>();
    view.Initialize(timing);
    Timeline timeline({{0, 1}}, false);
    timeline.tweener->SetDeltaTimeType(DeltaTimeType::Animation);
    harness.Step();
    timeline.tweener->Play();
    engine::Time::SetTimeScale(0.5f);  // the engine's scale does not reach the game clocks
    harness.Step(1, 0.25f);
    EXPECT_NEAR(timeline.Values()[0], 5, 1e-4f);
    timeline.tweener->SetDeltaTimeType(DeltaTimeType::Unscaled);
    harness.Step(1, 0.25f);
    EXPECT_NEAR(timeline.Values()[0], 7.5f, 1e-4f);
}

// The switch kinds and the frame animation's speed: a rising switch turns on only at the end of its
// slice, a frame rate follows the curve like any number.
TEST(TweenerTimelineTest, SwitchesTurnOnAtTheEndAndFrameRatesInterpolate) {
    engine::testing::Harness harness;
    engine::Time::SetMaximumDeltaTime(1);
    engine::GameObject& owner = engine::GameObject::Create("tweener");
    auto& tweener = owner.AddComponent<Tweener>();
    engine::GameObject& target = engine::GameObject::Create("target");
    target.SetActive(false);
    auto& toggle = owner.AddComponent<GameObjectToggleTweenerTrack>();
    toggle.SetTrackComponent(&target.GetTransform());
    toggle.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    toggle.SetFrom(false);
    toggle.SetTarget(true);
    auto& image = engine::GameObject::Create("frames").AddComponent<engine::Image>();
    auto& frames = image.GetGameObject().AddComponent<AnimatedSpriteImage>(&image);
    auto& rate = owner.AddComponent<AnimatedSpriteFrameRateTweenerTrack>();
    rate.SetTrackComponent(&frames);
    rate.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    rate.SetFrom(10);
    rate.SetTarget(30);
    tweener.SetTracks({&toggle, &rate});
    tweener.Play();
    harness.Step(3, 0.25f);
    EXPECT_FALSE(target.ActiveSelf());
    EXPECT_NEAR(frames.FPS(), 25, 1e-3f);
    harness.Step(1, 0.25f);
    EXPECT_TRUE(target.ActiveSelf());
    EXPECT_NEAR(frames.FPS(), 30, 1e-3f);
}

}  // namespace
}  // namespace kor::tweening
