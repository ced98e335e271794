// The track kinds on particle systems, trails and layout elements, driven by a tweener of one
// second on the harness's frames: the emission multiplier follows the curve, the switch starts the
// system at the end of its slice (and stops it played backwards), the trail is cleared at the end
// (and when the track reads its start), the layout element's preferred height grows and marks the
// group above it for a new layout.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "presentation/layoutgroups/FlowGridLayoutGroup.h"
#include "presentation/tweening/ParticleTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor::tweening {
namespace {

template <class Track>
Track& LinearTrack(Tweener& tweener) {
    auto& track = tweener.GetGameObject().AddComponent<Track>();
    track.SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    track.SetDuration(1);
    tweener.AddTrack(track);
    return track;
}

TEST(ParticleTracksTest, EmissionRateAndTheOnOffSwitchOfAParticleSystem) {
    engine::testing::Harness harness;
    engine::Time::SetMaximumDeltaTime(1);
    auto& system = engine::GameObject::Create("particles").AddComponent<engine::ParticleSystem>();
    system.Main().PlayOnAwake = false;
    auto& tweener = engine::GameObject::Create("tweener").AddComponent<Tweener>();
    auto& rate = LinearTrack<ParticleSystemEmmisionRateOverTimeTweenerTrack>(tweener);
    rate.SetTrackComponent(&system);
    rate.SetFrom(0);
    rate.SetTarget(2);
    auto& toggle = LinearTrack<ParticleSystemToggleTweenerTrack>(tweener);
    toggle.SetTrackComponent(&system);
    toggle.SetFrom(false);
    toggle.SetTarget(true);

    tweener.Play();
    harness.Step(3, 0.25f);
    EXPECT_NEAR(system.Emission().RateOverTimeMultiplier, 1.5f, 1e-5f);
    EXPECT_FALSE(system.IsPlaying());
    harness.Step(1, 0.25f);
    EXPECT_NEAR(system.Emission().RateOverTimeMultiplier, 2.0f, 1e-5f);
    EXPECT_TRUE(system.IsPlaying());

    // Backwards the switch is off as soon as the factor leaves 1: the system stops.
    tweener.PlayReverse();
    EXPECT_TRUE(system.IsPlaying());  // the first write of a reversed playback is the end state
    harness.Step(1, 0.25f);
    EXPECT_FALSE(system.IsPlaying());

    // With a start read from the system, the multiplier starts from what it is now.
    rate.SetDynamicFrom(true);
    system.Emission().RateOverTimeMultiplier = 4;
    tweener.StopAndReset(false);
    tweener.Play();
    harness.Step(2, 0.25f);
    EXPECT_NEAR(system.Emission().RateOverTimeMultiplier, 3.0f, 1e-5f);
}

TEST(ParticleTracksTest, ATrailIsClearedAtTheEndOfItsSliceAndWhenItsStartIsRead) {
    engine::testing::Harness harness;
    engine::Time::SetMaximumDeltaTime(1);
    engine::GameObject& comet = engine::GameObject::Create("comet");
    auto& trail = comet.AddComponent<engine::TrailRenderer>();
    trail.SetTime(100);
    auto& tweener = engine::GameObject::Create("tweener").AddComponent<Tweener>();
    auto& clear = LinearTrack<TrailRendererClearTweenerTrack>(tweener);
    clear.SetTrackComponent(&trail);
    for (int i = 0; i < 3; ++i) {
        comet.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        harness.Step(1, 0.1f);
    }
    ASSERT_EQ(trail.PositionCount(), 3);
    tweener.Play();  // a fixed start at factor 0: nothing cleared
    comet.GetTransform().SetPosition({5, 0, 0});
    harness.Step(2, 0.25f);
    EXPECT_EQ(trail.PositionCount(), 4);
    harness.Step(2, 0.25f);  // the end of the slice
    EXPECT_EQ(trail.PositionCount(), 1);  // cleared, then the comet's place was added again this frame

    clear.SetDynamicFrom(true);
    comet.GetTransform().SetPosition({9, 0, 0});
    harness.Step(1, 0.1f);
    ASSERT_EQ(trail.PositionCount(), 2);
    tweener.Play();
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST(ParticleTracksTest, APreferredHeightGrowsAndAsksItsGroupForALayout) {
    engine::testing::Harness harness;
    engine::Time::SetMaximumDeltaTime(1);
    engine::GameObject& list = engine::GameObject::Create("list");
    list.AddComponent<engine::RectTransform>();
    auto& group = list.AddComponent<FlowGridLayoutGroup>();
    group.ForceLayout();
    engine::GameObject& row = engine::GameObject::Create("row", list.GetTransform());
    row.AddComponent<engine::RectTransform>();
    auto& element = row.AddComponent<engine::LayoutElement>();
    auto& tweener = engine::GameObject::Create("tweener").AddComponent<Tweener>();
    auto& height = LinearTrack<LayoutElementPreferredHeightTweenerTrack>(tweener);
    height.SetTrackComponent(&element);
    height.SetFrom(40);
    height.SetTarget(120);
    tweener.Play();
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 40);
    EXPECT_TRUE(group.IsDirty());
    harness.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 80);
    harness.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(element.PreferredHeight(), 120);
}

}  // namespace
}  // namespace kor::tweening
