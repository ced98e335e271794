/*
 * Builds overlays on one building through an overlay manager and checks the progress bar, title
 * and button kinds, bar stacking, creation by kind, and the show and remove animation. Each test
 * starts from the fixture's camera, manager and building, makes overlays from a template or a
 * kind, sets their inputs, and then reads the resulting scene objects. State that is followed over
 * time becomes visible after the harness steps a frame, so the tests step before they look. The
 * current culture is shared static state: the expected texts are English, and a test that switches
 * it switches it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/loading/LoaderSceneLayout.h"
#include "foundation/time/ITimedProgress.h"
#include "presentation/hud/OverlayButton.h"
#include "presentation/hud/OverlayManager.h"
#include "presentation/hud/ProgressOverlay.h"
#include "presentation/hud/TitleOverlay.h"
#include "localization/Localization.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/Tweener.h"
#include "presentation/tweening/TransformTweenerTracks.h"

namespace kor {
namespace {

// Walks the available cultures and throws when none matches, so a missing culture ends the test
// with its name instead of handing back a null to dereference.
const Localization::Culture& CultureNamed(const std::string& identifier) {
    for (const auto* culture : Localization::AvailableCultures())
        if (culture->Identifier() == identifier) return *culture;
    throw std::runtime_error("no " + identifier);
}
const Localization::Culture& English() { return CultureNamed("English"); }

// A process whose state the test sets.
struct FakeProgress : ITimedProgress {
    // A share from 0 to 1, compared directly with the fill amount of the bar.
    float completion = 0;
    // Seconds. It may be fractional or below zero, and the timer text has to cope with both.
    double left = 0;
    float CompletionPercentage() const override { return completion; }
    double TimeLeft() const override { return left; }
};

class OverlayKindsTest : public ::testing::Test {
protected:
    // The culture is set first because the timer texts compared below are the English ones. The
    // camera has to exist before the manager, which is given its address.
    void SetUp() override {
        Localization::SetCurrentCulture(&English());
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        // The orthographic size is half the view height, so the camera sees 720 world units from
        // top to bottom.
        camera.SetOrthographicSize(360);
        manager = &engine::GameObject::Create("OverlayCanvas").AddComponent<OverlayManager>();
        manager->SetWorldCamera(&camera);
        building = &engine::GameObject::Create("Building");
        // The collider gives the building its extent: 100 x 50 units around the origin.
        building->AddComponent<engine::BoxCollider2D>().SetSize({100, 50});
    }

    // Follows the fixed path Bar, Timer inside the overlay. Nothing is checked on the way, so
    // renaming either child in the template crashes here instead of failing an expectation.
    std::string TimerText(ProgressOverlay& overlay) {
        return overlay.GetGameObject().GetTransform().Find("Bar")->Find("Timer")->GetGameObject().GetComponent<engine::Text>()->GetText();
    }

    // Declared before the pointers and constructed before SetUp runs, so the engine is up when the
    // first object is created. The pointers below own nothing.
    engine::testing::Harness harness;
    OverlayManager* manager = nullptr;
    engine::GameObject* building = nullptr;
};

// Bars of neighbouring buildings never cover one another: the bar of the building lower on the
// screen stays where its building puts it, the one behind moves up above it; bars far apart stay.
TEST_F(OverlayKindsTest, BarsOfNeighbouringBuildingsStackInsteadOfCoveringEachOther) {
    // On a canvas as in the game scene, whose holders stand where their objects show.
    OverlayManager& overlays = loader_scene::CreateCanvas("StackingCanvas", 5).AddComponent<OverlayManager>();
    overlays.SetWorldCamera(engine::Camera::Main());
    FakeProgress process;
    // Joins the world corners of the bar and of its timer into one upright rectangle, because the
    // timer may reach beyond the bar. The empty name in the list stands for the bar itself.
    const auto box = [](ProgressOverlay& overlay) {
        engine::Rect all;
        bool first = true;
        for (const char* part : {"", "Timer"}) {
            engine::Transform* bar = overlay.GetGameObject().GetTransform().Find("Bar");
            engine::Transform* at = *part ? bar->Find(part) : bar;
            engine::Vector3 corners[4];
            at->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
            for (const engine::Vector3& c : corners) {
                // The first corner seeds the rectangle with zero size; starting from a default one
                // could pull in a point that belongs to neither part. For example, corners (10,
                // 20) and then (30, 5) give x 10, y 5, width 20, height 15.
                if (first) all = {c.x, c.y, 0, 0};
                first = false;
                // The four edges are worked out before the rectangle is overwritten, since its far
                // edges depend on its old position and size.
                const float x0 = std::min(all.x, c.x), y0 = std::min(all.y, c.y);
                const float x1 = std::max(all.XMax(), c.x), y1 = std::max(all.YMax(), c.y);
                all = {x0, y0, x1 - x0, y1 - y0};
            }
        }
        return all;
    };
    // Strict comparisons: rectangles that merely touch, such as x 0 to 50 beside 50 to 100, do not
    // count as overlapping.
    const auto overlap = [](engine::Rect a, engine::Rect b) {
        return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
    };
    struct Case {
        const char* what;
        engine::Vector3 other;  // where the second building stands (the first at the origin)
        bool stacked;
    };
    // The first building spans x -50 to 50. At 60 the second spans 10 to 110 and shares columns
    // with it, at 0 it shares them all, and at 400 it spans 350 to 450 and is clear of it.
    const Case cases[] = {
        {"side by side, the second a little behind", {60, 20, 0}, true},
        {"one right behind the other", {0, 30, 0}, true},
        {"far apart", {400, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& other = engine::GameObject::Create("Other");
        other.AddComponent<engine::BoxCollider2D>().SetSize({100, 50});
        other.GetTransform().SetPosition(c.other);
        auto* front = overlays.CreateOverlay<ProgressOverlay>(*building, ProgressOverlay::Template(),
                                                              ProgressOverlay::TypeName);
        auto* behind = overlays.CreateOverlay<ProgressOverlay>(other, ProgressOverlay::Template(),
                                                               ProgressOverlay::TypeName);
        ASSERT_NE(front, nullptr);
        ASSERT_NE(behind, nullptr);
        // Both bars get the same process and the same height of 36, so the buildings' positions
        // alone can make them differ.
        front->Initialize(&process, 36);
        behind->Initialize(&process, 36);
        harness.Step(2);
        EXPECT_FALSE(overlap(box(*front), box(*behind)));
        EXPECT_EQ(front->StackShift(), 0.0f) << "the bar in front stays";
        // The size of the shift is left open; what counts is that it is above zero exactly in the
        // cases marked as stacked.
        EXPECT_EQ(behind->StackShift() > 0, c.stacked);
        // The first building serves all the cases, so both bars and the second building go, and a
        // frame runs, before the next pair is made.
        front->Remove();
        behind->Remove();
        engine::Object::Destroy(other);
        harness.Step(1);
    }
}

// Overlays made by kind come from the scene's overlay collection: without one, or without the
// kind's template, nothing is made; a template of another component is refused with its error.
TEST_F(OverlayKindsTest, AnOverlayByKindIsBuiltFromTheScenesCollection) {
    EXPECT_EQ(manager->CreateOverlay<ProgressOverlay>(*building, OverlayType::Progress, ProgressOverlay::TypeName), nullptr);
    std::vector<std::optional<OverlayAssetCollection::Overlays>> entries;
    entries.emplace_back(OverlayAssetCollection::Overlays(OverlayType::Progress, ProgressOverlay::Template()));
    // Deliberately mismatched: this kind holds a progress template, so asking it for a title
    // overlay below finds a template but not the component.
    entries.emplace_back(OverlayAssetCollection::Overlays(OverlayType::IslandGoTo, ProgressOverlay::Template()));
    engine::GameObject& collection = engine::GameObject::Create("OverlayAssetCollection");
    collection.AddComponent<OverlayAssetCollection>(std::move(entries));

    ProgressOverlay* bar = manager->CreateOverlay<ProgressOverlay>(*building, OverlayType::Progress, ProgressOverlay::TypeName);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetGameObject().Name(), ProgressOverlay::TypeName);
    // The collection exists by now but has no entry for this kind, which is a different way to get
    // null than the mismatched template on the next line.
    EXPECT_EQ(manager->CreateOverlay<ProgressOverlay>(*building, OverlayType::IslandUnlock, ProgressOverlay::TypeName), nullptr);
    EXPECT_EQ(manager->CreateOverlay<TitleOverlay>(*building, OverlayType::IslandGoTo, "TitleOverlay"), nullptr);
    EXPECT_TRUE(harness.Log().Contains(engine::LogType::Error, "does not have a 'TitleOverlay' component"));
    engine::Object::Destroy(collection);
}

TEST_F(OverlayKindsTest, TheProgressBarFollowsItsProcessEveryFrame) {
    FakeProgress process;
    process.completion = 0.25f;
    process.left = 90.4;
    auto* overlay = manager->CreateOverlay<ProgressOverlay>(*building, ProgressOverlay::Template(),
                                                            ProgressOverlay::TypeName);
    ASSERT_NE(overlay, nullptr);
    overlay->Initialize(&process, 36);
    auto* fill = overlay->GetGameObject().GetTransform().Find("Bar")->Find("Fill")->GetGameObject().GetComponent<engine::Image>();
    auto* bar = overlay->GetGameObject().GetTransform().Find("Bar")->GetGameObject().GetComponent<engine::RectTransform>();
    // Checked before any frame has run: initializing already fills the bar and places it.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);
    EXPECT_EQ(bar->AnchoredPosition().y, 36);
    // Time left is shown in whole seconds rounded up, the second part kept when it is zero (under a
    // minute the text starts with the separating space).
    const struct {
        float completion;
        double left;
        const char* shown;
    } cases[] = {{0.5f, 90.4, "1m 31s"}, {0.5f, 120, "2m 0s"}, {0.99f, 0.2, " 1s"}, {1.0f, -3, " 0s"}};
    // The process is changed behind the overlay's back, and the step alone must bring the new
    // values in. 90.4 rounds up to 91, shown as 60 + 31 seconds; 0.2 becomes 1; -3 stops at 0
    // instead of showing a negative time.
    for (const auto& c : cases) {
        process.completion = c.completion;
        process.left = c.left;
        harness.Step();
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.completion) << c.left;
        EXPECT_EQ(TimerText(*overlay), c.shown) << c.left;
    }
    // Read right to left, the bar fills from the right.
    EXPECT_EQ(fill->FillOrigin(), 0);
    Localization::SetCurrentCulture(&CultureNamed("Farsi"));
    harness.Step();
    EXPECT_EQ(fill->FillOrigin(), 1);
    Localization::SetCurrentCulture(&English());
    // Once removed it reads the process no more: the owner may drop it in the same frame.
    overlay->Remove();
    // The process is a local of this test and is gone before the harness, which the fixture holds,
    // so the overlay must not keep pointing at it.
    EXPECT_EQ(overlay->Process(), nullptr);
}

TEST_F(OverlayKindsTest, TheTitleShowsOnlyTheLinesThatHaveText) {
    auto* overlay = manager->CreateOverlay<TitleOverlay>(*building, OverlayTemplate{"Title", [](engine::GameObject& object) {
        object.AddComponent<engine::RectTransform>();
        auto& title = object.AddComponent<TitleOverlay>();
        auto line = [&object](const char* name) -> LocalizedText& {
            engine::GameObject& child = engine::GameObject::Create(name, object.GetTransform());
            child.AddComponent<engine::Text>();
            return child.AddComponent<LocalizedText>();
        };
        LocalizedText& main = line("Title");
        LocalizedText& sub = line("Subtitle");
        LocalizedText& boost = line("Boost");
        // The boost line is passed twice: as the text to fill and as the object to switch on and
        // off.
        title.SetParts(&main, &sub, &boost, &boost.GetGameObject());
    }}, TitleOverlay::TypeName);
    ASSERT_NE(overlay, nullptr);
    auto active = [&](const char* name) { return overlay->GetGameObject().GetTransform().Find(name)->GetGameObject().ActiveSelf(); };
    // Null and the empty localized string must both hide a line. The cases reuse one overlay, so
    // lines also have to come back: the boost goes off, on, off and on again.
    const struct {
        ILocalizedStringPtr subtitle, boost;
        bool subtitleShown, boostShown;
    } cases[] = {{nullptr, nullptr, false, false},
                 {Localization::EmptyLocalizedString(), Localization::Literal("+10%"), false, true},
                 {Localization::Literal("Level 2"), Localization::EmptyLocalizedString(), true, false},
                 {Localization::Literal("Level 2"), Localization::Literal("+10%"), true, true}};
    for (const auto& c : cases) {
        overlay->Initialize(Localization::Literal("Clock tower"), c.subtitle, c.boost);
        EXPECT_TRUE(active("Title"));
        EXPECT_EQ(active("Subtitle"), c.subtitleShown);
        EXPECT_EQ(active("Boost"), c.boostShown);
    }
    EXPECT_EQ(overlay->GetGameObject().GetTransform().Find("Title")->GetGameObject().GetComponent<engine::Text>()->GetText(),
              "Clock tower");
}

TEST_F(OverlayKindsTest, AnOverlayButtonShowsItsStateAndRunsItsActionOnlyWhenActive) {
    engine::GameObject& object = engine::GameObject::Create("Upgrade");
    auto& image = object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    auto& overlayButton = object.AddComponent<OverlayButton>();
    // Two live objects lend their addresses as distinct, non-null sprites. They may be compared
    // but never dereferenced, and no frame is stepped in this test.
    const engine::Sprite* active = reinterpret_cast<const engine::Sprite*>(&object);  // identities only
    const engine::Sprite* inactive = reinterpret_cast<const engine::Sprite*>(&image);
    overlayButton.SetParts(&image, active, inactive, &button);
    int clicks = 0;
    overlayButton.Initialize(false, [&] { ++clicks; });
    EXPECT_EQ(image.GetSprite(), inactive);
    EXPECT_FALSE(button.IsInteractable());
    // Initializing again replaces the earlier action. If actions piled up, the single click below
    // would count 2 instead of 1.
    overlayButton.Initialize(true, [&] { ++clicks; });
    EXPECT_EQ(image.GetSprite(), active);
    EXPECT_TRUE(button.IsInteractable());
    button.OnClick().Invoke();
    EXPECT_EQ(clicks, 1);
    overlayButton.Initialize(true, nullptr);
    overlayButton.OnClick();  // no action: nothing happens
    EXPECT_EQ(clicks, 1);
}

TEST_F(OverlayKindsTest, ShowAndRemovePlayTheAnimationUnlessThereIsNoneOrTheOverlayIsHidden) {
    struct Counting : Overlay {
        int shown = 0;
        void OnOverlayShown() override { ++shown; }
    };
    // Without animation the builder stops early and the overlay has no tweener. With it, a
    // half-second track moves the overlay from x 0 to 10.
    auto make = [&](bool animated) {
        auto* overlay = manager->CreateOverlay<Counting>(*building, OverlayTemplate{"Animated", [animated](engine::GameObject& o) {
            o.AddComponent<engine::RectTransform>();
            auto& counting = o.AddComponent<Counting>();
            if (!animated) return;
            auto& tweener = o.AddComponent<tweening::Tweener>();
            auto& track = o.AddComponent<tweening::TransformLocalPositionXTweenerTrack>();
            track.SetTrackComponent(&o.GetTransform());
            track.SetDuration(0.5f);
            track.SetFrom(0);
            track.SetTarget(10);
            tweener.AddTrack(track);
            counting.SetTweener(&tweener);
        }}, "Counting");
        return overlay;
    };
    Counting* still = make(false);
    still->Show();
    EXPECT_EQ(still->shown, 1);
    // A handle turns false once its object is destroyed, so it can still be asked when the raw
    // overlay pointer is no longer usable.
    const engine::Handle<engine::GameObject> stillObject(still->GetGameObject());
    still->Remove();
    harness.Step();
    EXPECT_FALSE(stillObject);

    Counting* animated = make(true);
    const engine::Handle<engine::GameObject> animatedObject(animated->GetGameObject());
    animated->Show();
    // The shown callback waits for the end of the animation, whereas the overlay without a tweener
    // got it within Show.
    EXPECT_EQ(animated->shown, 0);
    harness.Step(40);  // two thirds of a second
    EXPECT_EQ(animated->shown, 1);
    animated->Remove();
    harness.Step();
    EXPECT_TRUE(animatedObject);  // still playing backwards
    // With the step before, 41 frames at 60 a second make about 0.68 seconds, past the half second
    // the track needs to run back.
    harness.Step(40);
    EXPECT_FALSE(animatedObject);

    Counting* hidden = make(true);
    const engine::Handle<engine::GameObject> hiddenObject(hidden->GetGameObject());
    // This overlay has a tweener too, so its being inactive is the sole reason for skipping the
    // animation.
    hidden->GetGameObject().SetActive(false);
    hidden->Remove();
    harness.Step();
    EXPECT_FALSE(hiddenObject);  // at once, no animation
}

}  // namespace
}  // namespace kor
