// The tutorial's per-frame work. The pointer's follow step (placing the pointer and sizing the mask
// over an interface target that moves every frame) and the advisor dialog's frames (its advisor,
// bubble and overlay tweeners through the entrance, started again every second outside the timing).
// Neither looks at the island's buildings or agents, so the city's size does not enter. Target: each
// under 0.1 ms per frame; no allocation per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "localization/LocalizedStrings.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/GraphicTweenerTracks.h"
#include "presentation/tweening/Tweener.h"
#include "quests/tutorial/views/MaskView.h"
#include "quests/tutorial/views/TutorialDialog.h"
#include "quests/tutorial/views/TutorialPointer.h"

namespace {

using namespace kor;

// Builds the scene once, then times only the target's move and the pointer's follow step. The
// target has to move on every pass, since a resting target would not represent the case being
// measured.
void BM_TutorialPointerFollowStep(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::GameObject& cameraObject = engine::GameObject::Create("UICamera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(360);
    auto& mask = engine::GameObject::Create("Mask").AddComponent<MaskView>();
    engine::Image* panels[4];
    for (auto*& panel : panels) panel = &engine::GameObject::Create("Panel").AddComponent<engine::Image>();
    mask.SetParts(&engine::GameObject::Create("Hole").AddComponent<engine::RectTransform>(), panels[0], panels[1],
                  panels[2], panels[3]);
    engine::GameObject& graphic = engine::GameObject::Create("PointerGraphic");
    auto& pointer = engine::GameObject::Create("TutorialPointer").AddComponent<TutorialPointer>();
    pointer.SetParts(&graphic, &mask, nullptr);
    pointer.Initialize(&camera, nullptr);
    auto& target = engine::GameObject::Create("Target").AddComponent<engine::RectTransform>();
    target.SetSizeDelta({120, 80});
    // Show receives the address of this local, not its value, so the variable must stay alive for
    // as long as the pointer is in use.
    const int owner = 0;
    pointer.Show(&owner, &target, 0, true);
    // One full step runs before the allocation counter is read, so the work of the first frame is
    // not charged to the measured ones.
    harness.Step();
    float x = 0;
    const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
    for (auto _ : state) {
        // Sweeps the target one unit per frame: x climbs to 301, the first value above 300, then
        // jumps back to -300. Two frames in a row therefore never have the same position.
        x = x > 300 ? -300 : x + 1;
        target.SetPosition({x, 20, 0});
        pointer.FollowStep();
    }
    // Both operands are cast to double so that rare allocations still show: 5 in 1000 frames gives
    // 0.005, where integer division would give 0.
    state.counters["allocs_per_frame"] =
        static_cast<double>(engine::bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}

// Puts an image, an alpha track aimed at 1 and a tweener on the object, and returns that tweener.
// The track gets its image, target and duration before it joins the tweener. The object must not
// already carry these parts, as each call adds new ones.
tweening::Tweener& Fade(engine::GameObject& object, float seconds) {
    auto& image = object.AddComponent<engine::Image>();
    auto& track = object.AddComponent<tweening::ImageAlphaTweenerTrack>();
    track.SetTrackComponent(&image);
    track.SetTarget(1.0f);
    track.SetDuration(seconds);
    auto& tweener = object.AddComponent<tweening::Tweener>();
    tweener.AddTrack(track);
    return tweener;
}

void BM_TutorialDialogFrame(benchmark::State& state) {
    engine::testing::Harness harness;
    engine::GameObject& root = engine::GameObject::Create("TutorialDialog");
    auto& dialog = root.AddComponent<TutorialDialog>();
    std::vector<TutorialDialog::AdvisorPosition> positions;
    std::vector<tweening::Tweener*> tweeners;
    // Both sides are built, though the benchmark shows only the left one. With the overlay this
    // makes five tweeners to visit per frame.
    for (auto side : {TutorialDialog::AdvisorPositionType::Left, TutorialDialog::AdvisorPositionType::Right}) {
        TutorialDialog::AdvisorPosition p;
        p.PositionType = side;
        engine::GameObject& advisor = engine::GameObject::Create("Advisor");
        advisor.GetTransform().SetParent(&root.GetTransform());
        p.AdvisorImage = &advisor;
        p.AdvisorTweener = &Fade(advisor, 0.5f);
        engine::GameObject& bubble = engine::GameObject::Create("Bubble");
        bubble.GetTransform().SetParent(&root.GetTransform());
        p.DialogTweener = &Fade(bubble, 0.25f);
        p.DialogBodyText = &bubble.AddComponent<LocalizedText>();
        tweeners.push_back(p.AdvisorTweener.Get());
        tweeners.push_back(p.DialogTweener.Get());
        positions.push_back(p);
    }
    // The list is moved away here, so the frame loop relies on the separate tweener pointers
    // gathered above. The positions and the overlay are both set before Initialize and the first
    // Show.
    dialog.SetAdvisorPositions(std::move(positions));
    engine::GameObject& overlay = engine::GameObject::Create("Overlay");
    overlay.GetTransform().SetParent(&root.GetTransform());
    tweening::Tweener& overlayTweener = Fade(overlay, 0.25f);
    tweeners.push_back(&overlayTweener);
    // The overlay's image exists because Fade has just added it.
    dialog.SetOverlay(overlay.GetComponent<engine::Image>(), &overlayTweener);
    dialog.Initialize();
    const ILocalizedStringPtr text = std::make_shared<RawLiteralString>("Welcome to your island!");
    auto restart = [&] {
        dialog.Show(text, TutorialDialog::AdvisorPositionType::Left, true, true, nullptr);
    };
    restart();
    int frame = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Counted per frame, not across the whole loop as in the pointer benchmark: PauseTiming
        // stops the clock but not the allocation counter, and the restart below must stay out of
        // the sum.
        const std::uint64_t before = engine::bench::AllocationCount();
        // One frame of the dialog: each of its tweeners steps (the finished ones do nothing).
        for (tweening::Tweener* tweener : tweeners) {
            // At 1/60 s per step a 0.5 s fade needs about 30 steps and a 0.25 s fade about 15, so
            // a cycle mixes busy frames with nearly idle ones.
            if (tweener->IsPlaying()) tweener->Advance(1.0f / 60.0f);
        }
        allocations += engine::bench::AllocationCount() - before;
        if (++frame == 60) {
            state.PauseTiming();
            frame = 0;
            dialog.OnContinueClicked();
            // Runs whatever is still playing to its end, so that every restart begins with the
            // tweeners at rest. A tweener that never stops would hang the benchmark here.
            for (tweening::Tweener* tweener : tweeners) {
                while (tweener->IsPlaying()) tweener->Advance(1.0f / 60.0f);
            }
            restart();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

}  // namespace

// Times are reported in microseconds, so the 0.1 ms target reads as 100.
BENCHMARK(BM_TutorialPointerFollowStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TutorialDialogFrame)->Unit(benchmark::kMicrosecond);
