// Stepping 5,000 active tween tracks in one frame: 1,000 looping tweeners of five tracks each (a
// popup's worth: position, scale, rotation, alpha and colour), each on its own object. The direct
// variant calls every tweener's frame step; the frame variant runs a whole engine frame, whose
// update list reaches the tweeners. Target: under 1 ms per frame; no allocation per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/TransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace {

using namespace kor::tweening;

// Needs a live harness, which each benchmark creates first. The returned pointers don't own the
// tweeners; those are components of the objects created here.
std::vector<Tweener*> MakeTweeners(int count) {
    std::vector<Tweener*> tweeners;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("animated");
        object.AddComponent<engine::RectTransform>();
        auto& image = object.AddComponent<engine::Image>();
        auto& tweener = object.AddComponent<Tweener>();
        // Looping keeps the tracks active however many iterations the benchmark runs; otherwise
        // later frames would step finished tweeners.
        tweener.SetLoop(true);
        // Spreads the tweeners over four start delays, 0, 0.05, 0.1 and 0.15 seconds, so they
        // aren't all at the same point; tweener 5 gets 0.05. Only the scale and alpha tracks use
        // it.
        const float delay = 0.05f * static_cast<float>(i % 4);
        auto& position = object.AddComponent<TransformLocalPositionTweenerTrack>();
        position.SetTrackComponent(&object.GetTransform());
        position.SetTarget({100, 50, 0});
        auto& scale = object.AddComponent<TransformScaleTweenerTrack>();
        scale.SetTrackComponent(&object.GetTransform());
        scale.SetFromAndTo({0.5f, 0.5f, 1}, {1.2f, 1.2f, 1});
        scale.SetDelay(delay);
        auto& rotation = object.AddComponent<TransformRotationZTweenerTrack>();
        rotation.SetTrackComponent(&object.GetTransform());
        rotation.SetTarget(360);
        rotation.SetDuration(2);
        auto& alpha = object.AddComponent<ImageAlphaTweenerTrack>();
        alpha.SetTrackComponent(&image);
        alpha.SetTarget(1);
        alpha.SetDelay(delay);
        auto& color = object.AddComponent<ImageColorTweenerTrack>();
        color.SetTrackComponent(&image);
        color.SetFrom({1, 1, 1, 1});
        color.SetTarget({1, 0.5f, 0.2f, 1});
        // The tweener gets its tracks only after each has its component and values, and is played
        // last.
        tweener.SetTracks({&position, &scale, &rotation, &alpha, &color});
        tweener.Play();
        tweeners.push_back(&tweener);
    }
    return tweeners;
}

void BM_TweenTracksStep(benchmark::State& state) {
    engine::testing::Harness harness;
    // The argument counts tracks, five to a tweener, so 5000 makes 1,000 tweeners. Use multiples
    // of five, as the division drops any remainder.
    const std::vector<Tweener*> tweeners = MakeTweeners(static_cast<int>(state.range(0)) / 5);
    // One frame runs before the allocation count is read, so set-up and first-frame allocations
    // stay out of allocs_per_frame.
    harness.Step();
    const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
    for (auto _ : state) {
        // Each iteration advances a sixtieth of a second without stepping the harness, so 120
        // iterations cover the rotation's two seconds.
        for (Tweener* tweener : tweeners) tweener->Advance(1.0f / 60.0f);
    }
    state.counters["tracks"] = static_cast<double>(tweeners.size() * 5);
    state.counters["allocs_per_frame"] =
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}

void BM_TweenTracksFrame(benchmark::State& state) {
    engine::testing::Harness harness;
    const std::vector<Tweener*> tweeners = MakeTweeners(static_cast<int>(state.range(0)) / 5);
    harness.Step();
    // Here the engine's own frame work is included, so the gap to the direct variant shows what
    // reaching the tweeners through a frame costs.
    for (auto _ : state) harness.Step();
    state.counters["tracks"] = static_cast<double>(tweeners.size() * 5);
}

}  // namespace

// Times are shown in microseconds, so the 1 ms target reads as 1,000.
BENCHMARK(BM_TweenTracksStep)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenTracksFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);
