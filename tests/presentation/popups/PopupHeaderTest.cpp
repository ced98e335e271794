// The popup header's wave on the frame-stepping harness and the game's clocks: the phase runs over
// a period of loop delay × speed + 1, each character's offset is the curve at its own phase
// (the left edge one phase unit ahead of the right edge), and the animation clock's speed-up
// speeds the wave up. The texts are stand-ins that lay out characters at given x positions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/time/Timing.h"
#include "presentation/popups/PopupHeader.h"

namespace kor {
namespace {

// A text of characters at x = 0, 10, 20, ...; spaces count as characters but are not visible.
class FakeHeaderText final : public PopupHeaderText {
public:
    explicit FakeHeaderText(std::string text) : _text(std::move(text)) {}

    bool ReadCharacters(std::vector<Character>& characters, float& minX, float& maxX) override {
        ++reads;
        if (_text.empty()) return false;
        minX = 0;
        maxX = 10.0f * static_cast<float>(_text.size() - 1);
        for (std::size_t i = 0; i < _text.size(); ++i) {
            if (_text[i] != ' ') characters.push_back({i, 10.0f * static_cast<float>(i)});
        }
        return true;
    }
    void SetCharacterOffsets(const std::vector<float>& values) override { offsets = values; }

    std::vector<float> offsets;
    int reads = 0;

private:
    std::string _text;
};

class PopupHeaderTest : public ::testing::Test {
protected:
    PopupHeaderTest() : timing(storage) {
        header = &engine::GameObject::Create("header").AddComponent<PopupHeader>();
        // A straight ramp 0..1 over the phase: offsets show the phase itself (times the scale 10).
        header->SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
        header->SetCurveScale(10);
        header->SetAnimationDuration(1);
        header->SetLoopDelay(2);
        header->Initialize(timing);
    }

    FakeHeaderText& Add(std::string text) {
        auto fake = std::make_unique<FakeHeaderText>(std::move(text));
        FakeHeaderText& result = *fake;
        header->AddText(std::move(fake));
        return result;
    }

    engine::testing::Harness harness;
    StorageDictionary storage;
    Timing timing;
    PopupHeader* header = nullptr;
};

TEST_F(PopupHeaderTest, CharactersFollowTheirPhaseAndTheWaveRepeatsEveryPeriod) {
    FakeHeaderText& text = Add("abc");
    header->Play();  // the first step runs now, with this frame's delta
    harness.Step(1, 0.25f);
    // t = 1 + 0.25 (+ the first step's delta of the frame Play ran in, 1/60 s of unscaled time).
    const float t = header->Phase();
    ASSERT_EQ(text.offsets.size(), 3u);
    // Left edge at phase 1 + t (past the ramp's end: held at 1), middle at 0.5 + t, right at t.
    EXPECT_NEAR(text.offsets[0], 10 * std::min(1.0f, std::fmod(1 + t, 3.0f)), 1e-3f);
    EXPECT_NEAR(text.offsets[2], 10 * std::min(1.0f, t), 1e-3f);
    const std::vector<float> before = text.offsets;
    harness.Step(12, 0.25f);  // 3 seconds: one period of 3 phase units
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(text.offsets[i], before[i], 1e-3f);
    EXPECT_NEAR(header->Phase(), t, 1e-3f);
}

TEST_F(PopupHeaderTest, BlankTextsAreLeftAloneAndEveryTextHasItsOwnBounds) {
    FakeHeaderText& blank = Add("   ");
    FakeHeaderText& longer = Add("abcde");
    FakeHeaderText& shorter = Add("ab");
    header->Play();
    harness.Step(1, 0.1f);
    EXPECT_TRUE(blank.offsets.empty());  // a text of blanks is never moved
    // Each text's right edge is at phase t, whatever its length.
    EXPECT_NEAR(longer.offsets[4], shorter.offsets[1], 1e-4f);
    EXPECT_NEAR(longer.offsets[0], shorter.offsets[0], 1e-4f);
}

TEST_F(PopupHeaderTest, TheAnimationClocksSpeedUpSpeedsTheWaveUp) {
    Add("ab");
    header->Play();
    const float start = header->Phase();
    harness.Step(1, 0.25f);
    const float normal = header->Phase() - start;
    timing.SetTimeScale(DeltaTimeType::Animation, 2.0);
    harness.Step(1, 0.25f);
    EXPECT_NEAR(header->Phase() - start - normal, 2 * normal, 1e-4f);
}

TEST_F(PopupHeaderTest, StopKeepsTheLastOffsetsAndPlayRestartsFromTheFirstPhase) {
    FakeHeaderText& text = Add("ab");
    header->Play();
    harness.Step(3, 0.25f);
    header->Stop();
    EXPECT_FALSE(header->IsPlaying());
    const std::vector<float> kept = text.offsets;
    const int reads = text.reads;
    harness.Step(3, 0.25f);
    EXPECT_EQ(text.offsets, kept);
    EXPECT_EQ(text.reads, reads);
    header->Play();  // from t = 1, advanced at once by this frame's quarter second
    EXPECT_TRUE(header->IsPlaying());
    EXPECT_NEAR(header->Phase(), 1.25f, 1e-4f);
}

TEST_F(PopupHeaderTest, AOneLetterTextHasNoSpanAndRidesAtTheLeftEdgesPhase) {
    FakeHeaderText& text = Add("a");  // left and right edges coincide
    header->Play();
    harness.Step(1, 0.25f);
    ASSERT_EQ(text.offsets.size(), 1u);
    EXPECT_FALSE(std::isnan(text.offsets[0]));
    EXPECT_NEAR(text.offsets[0], 10 * std::min(1.0f, std::fmod(1 + header->Phase(), 3.0f)), 1e-3f);
}

TEST_F(PopupHeaderTest, ADurationThatIsNotPositiveIsRefused) {
    Add("ab");
    header->SetAnimationDuration(0);
    header->Play();
    EXPECT_FALSE(header->IsPlaying());
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "animation duration must be above 0"));
}

}  // namespace
}  // namespace kor
