// Frame animations: the frame sequences of every mode (with the rests at the turning frames), the
// end of a single pass, frame-list swaps that keep the relative place, mode changes that restart,
// and the synchronised loop that joins a pass under way or waits for the next multiple of its
// interval of real time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "presentation/tweening/AnimatedSprite.h"

namespace kor {
namespace {

class SpriteAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        _atlas = std::make_unique<engine::SpriteAtlas>(std::make_unique<engine::Texture2D>(80, 8));
        for (int i = 0; i < 10; ++i) _atlas->Add("frame" + std::to_string(i), {static_cast<float>(i * 8), 0, 8, 8});
    }

    AnimatedSpriteBase::Sprites Frames(int count) const {
        AnimatedSpriteBase::Sprites frames;
        for (int i = 0; i < count; ++i) frames.push_back(&_atlas->GetSpriteAt(static_cast<std::size_t>(i)));
        return frames;
    }

    // An animation that does not start by itself, driven by hand.
    AnimatedSprite& Make(int frames, AnimationMode mode, float fps = 10, float waitAtEnd = 0) {
        engine::GameObject& object = engine::GameObject::Create("animation");
        _renderer = &object.AddComponent<engine::SpriteRenderer>();
        AnimatedSprite& animation = object.AddComponent<AnimatedSprite>(_renderer);
        animation.SetPlayOnStart(false);
        animation.SetAnimationMode(mode);
        animation.SetFPS(fps);
        animation.SetWaitAtEndSeconds(waitAtEnd);
        animation.ReplaceSprites(Frames(frames));
        return animation;
    }

    int Shown() const {
        const engine::Sprite* sprite = _renderer->GetSprite();
        for (std::size_t i = 0; i < _atlas->SpriteCount(); ++i)
            if (&_atlas->GetSpriteAt(i) == sprite) return static_cast<int>(i);
        return -1;
    }

    // The frames shown over `steps` calls of Animate(dt), with each run of one frame counted.
    std::vector<std::pair<int, int>> Runs(AnimatedSprite& animation, int steps, float dt) {
        std::vector<std::pair<int, int>> runs;
        for (int i = 0; i < steps; ++i) {
            animation.Animate(dt);
            if (!runs.empty() && runs.back().first == Shown()) ++runs.back().second;
            else runs.emplace_back(Shown(), 1);
        }
        return runs;
    }
    static std::vector<int> FramesOf(const std::vector<std::pair<int, int>>& runs) {
        std::vector<int> frames;
        for (const auto& run : runs) frames.push_back(run.first);
        return frames;
    }

    engine::testing::Harness _harness;
    std::unique_ptr<engine::SpriteAtlas> _atlas;
    engine::SpriteRenderer* _renderer = nullptr;
};

TEST_F(SpriteAnimationTest, ModesStepThroughTheirFrameSequences) {
    // Steps of 0.11 s against a frame interval of 0.1 s: one frame per step, rests of 1 s about 9 steps.
    {
        SCOPED_TRACE("Loop");
        AnimatedSprite& loop = Make(4, AnimationMode::Loop, 10, 1);
        loop.Play();
        EXPECT_EQ(Shown(), 0);
        const auto runs = Runs(loop, 25, 0.11f);
        EXPECT_EQ(FramesOf(runs), (std::vector<int>{1, 2, 3, 0, 1, 2, 3}));
        EXPECT_GE(runs[2].second, 9);  // the rest on the last frame
        EXPECT_EQ(runs[3].second, 1);
    }
    {
        SCOPED_TRACE("PingPong");
        AnimatedSprite& pingPong = Make(3, AnimationMode::PingPong, 10, 1);
        pingPong.Play();
        const auto runs = Runs(pingPong, 40, 0.11f);
        EXPECT_EQ(FramesOf(runs), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
        EXPECT_GE(runs[0].second, 9);  // the first advance stays on 0 and rests
        EXPECT_GE(runs[2].second, 9);
        EXPECT_EQ(runs[3].second, 1);
        EXPECT_GE(runs[4].second, 9);
    }
    {
        SCOPED_TRACE("Single");
        AnimatedSprite& single = Make(4, AnimationMode::Single);
        single.Play();
        EXPECT_EQ(FramesOf(Runs(single, 3, 0.11f)), (std::vector<int>{1, 2, 3}));
        EXPECT_FALSE(single.IsPlaying());
        single.Play();
        EXPECT_EQ(FramesOf(Runs(single, 5, 0.11f)), (std::vector<int>{3}));
    }
    {
        SCOPED_TRACE("Random");
        AnimatedSprite& random = Make(5, AnimationMode::Random);
        random.Play();
        for (const auto& run : Runs(random, 50, 0.11f)) {
            EXPECT_GE(run.first, 0);
            EXPECT_LT(run.first, 5);
        }
    }
}

TEST_F(SpriteAnimationTest, FramesChangeOnlyAfterMoreThanOneInterval) {
    AnimatedSprite& loop = Make(4, AnimationMode::Loop, 10);
    loop.Play();
    // 0.05 s steps: the interval is counted from the step at which the frame appeared, strictly more.
    EXPECT_EQ(FramesOf(Runs(loop, 2, 0.05f)), (std::vector<int>{0}));
    EXPECT_EQ(FramesOf(Runs(loop, 1, 0.06f)), (std::vector<int>{1}));
}

TEST_F(SpriteAnimationTest, SwappedFramesKeepTheRelativePlace) {
    AnimatedSprite& animation = Make(4, AnimationMode::Loop);
    animation.Play();
    Runs(animation, 2, 0.11f);
    ASSERT_EQ(animation.SpriteIndex(), 2);
    animation.ReplaceSprites(Frames(8));
    EXPECT_EQ(Shown(), 4);
    Runs(animation, 3, 0.11f);
    ASSERT_EQ(animation.SpriteIndex(), 7);
    animation.ReplaceSprites(Frames(3));
    EXPECT_EQ(Shown(), 2);
    animation.ReplaceSprites({});
    EXPECT_EQ(animation.SpriteIndex(), 0);
}

TEST_F(SpriteAnimationTest, ModeChangesRestartAndMisuseOnlyWarns) {
    AnimatedSprite& animation = Make(4, AnimationMode::Loop);
    animation.Play();
    Runs(animation, 2, 0.11f);
    animation.SetAnimationMode(AnimationMode::Loop);
    EXPECT_EQ(animation.SpriteIndex(), 2);
    animation.SetAnimationMode(AnimationMode::PingPong);
    EXPECT_EQ(animation.SpriteIndex(), 0);

    AnimatedSprite& empty = Make(0, AnimationMode::Loop);
    _harness.Log().Clear();
    empty.Animate(1);
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "[AnimatedSprite] Missing Sprites for 'animation'"));

    engine::GameObject::Create("unlinked").AddComponent<AnimatedSprite>();
    EXPECT_TRUE(_harness.Log().Contains(engine::LogType::Warning, "Did you forget to link the SpriteRenderer for 'unlinked'?"));
}

TEST_F(SpriteAnimationTest, PlayOnStartBeginsInTheFirstFrame) {
    engine::GameObject& object = engine::GameObject::Create("auto");
    _renderer = &object.AddComponent<engine::SpriteRenderer>();
    AnimatedSprite& animation = object.AddComponent<AnimatedSprite>(_renderer);
    animation.ReplaceSprites(Frames(4));
    animation.SetFPS(30);
    EXPECT_FALSE(animation.IsPlaying());
    _harness.Step(10);  // 1/6 s at 30 frames per second: frame changes every other step
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_GT(animation.SpriteIndex(), 0);
}

TEST_F(SpriteAnimationTest, SynchronisedLoopsJoinAPassUnderWayOrWaitForTheNext) {
    // 0.25 s after a multiple of the 5 s interval: frame 3 (0.25 x 12), at once advanced to 4.
    _harness.RunFor(5.25, 0.25f);
    engine::GameObject& joining = engine::GameObject::Create("joining");
    joining.SetActive(false);
    _renderer = &joining.AddComponent<engine::SpriteRenderer>();
    AnimatedSprite& animation = joining.AddComponent<AnimatedSprite>(_renderer);
    animation.SetAnimationMode(AnimationMode::SyncedLoop);
    animation.SetFPS(12);
    animation.SetSyncInterval(5);
    animation.ReplaceSprites(Frames(8));
    joining.SetActive(true);
    EXPECT_EQ(animation.SpriteIndex(), 4);
    EXPECT_TRUE(animation.IsPlaying());
    _harness.RunFor(1, 1.0f / 60);
    EXPECT_FALSE(animation.IsPlaying());  // the pass of 8 / 12 s is over
    EXPECT_EQ(Shown(), 7);

    // 1 s after a multiple: no pass of its own; frame 0 with the others at the next multiple.
    engine::GameObject& late = engine::GameObject::Create("late");
    late.SetActive(false);
    engine::SpriteRenderer& lateRenderer = late.AddComponent<engine::SpriteRenderer>();
    AnimatedSprite& waiting = late.AddComponent<AnimatedSprite>(&lateRenderer);
    waiting.SetAnimationMode(AnimationMode::SyncedLoop);
    waiting.SetFPS(12);
    waiting.SetSyncInterval(5);
    waiting.ReplaceSprites(Frames(8));
    lateRenderer.SetSprite(nullptr);
    _harness.RunFor(0.0);
    late.SetActive(true);  // now about 6.27 s
    EXPECT_FALSE(waiting.IsPlaying());
    EXPECT_EQ(lateRenderer.GetSprite(), nullptr);
    _harness.StepUntil([&] { return waiting.IsPlaying(); }, 400);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 10.0, 0.05);
    EXPECT_EQ(waiting.SpriteIndex(), 0);
    EXPECT_TRUE(animation.IsPlaying());  // the first loop's next pass starts at the same moment
}

}  // namespace
}  // namespace kor
