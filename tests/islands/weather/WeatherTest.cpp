/*
 * Checks how weather periods are chosen, resumed, ended and saved on the game clock, and how the
 * view turns them into raindrops, clouds and dimmed sky. A typical test writes a saved period with
 * Store, builds a manager with Make, hands both storage and clock to Initialize, then steps the
 * harness and looks at the current state or at the storage again. Store has to come before
 * Initialize, which decides there whether to resume the saved period or begin another. In the
 * saved index, 0 stands for Clear and 1 for Rain, the order in which Make adds them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/time/ClockTestSupport.h"
#include "foundation/time/Timing.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "islands/weather/WeatherManager.h"
#include "islands/weather/WeatherView.h"
#include "presentation/SpriteLibrary.h"

namespace kor {
namespace {

using Phase = WeatherState::Phase;

// Weather on the game clock of a fresh game; the two kinds fade over 4 seconds.
class WeatherTest : public testing::OfflineClockTest {
protected:
    void SetUp() override {
        OfflineClockTest::SetUp();
        // The clock gets a dictionary of its own, so the weather keys in the storage member stay
        // apart from it.
        timing = std::make_unique<Timing>(StorageDictionary());
        timing->GameTime();         // the game clock starts at 0 now
        Harness().Step(1, 100.0f);  // and reads 100 s
    }

    // Needs no Initialize of its own: callers do that, so they can fill the storage first. With
    // kinds = 1 only Clear exists, and index 1 is then no valid kind.
    WeatherManager& Make(int kinds = 2) {
        WeatherManager& manager = engine::GameObject::Create("Weather").AddComponent<WeatherManager>();
        if (kinds > 0) manager.AddState({.Name = "Clear", .MinDuration = 300, .MaxDuration = 900, .Weight = 1, .FadeDuration = 4, .Look = {}});
        if (kinds > 1)
            manager.AddState({.Name = "Rain", .MinDuration = 60, .MaxDuration = 120, .Weight = 1, .FadeDuration = 4,
                              .Look = {.Clouds = 1, .Rain = 1, .Dim = 0.3f}});
        return manager;
    }

    // Writes the three keys of a saved period. The start is an absolute game time, so tests build
    // it from GameTime() plus an offset; now - 10 with a duration of 600 means 10 s elapsed and
    // 590 s left.
    void Store(int state, double start, double duration) {
        storage.Set("CurrentState", state);
        storage.Set("StateStartTime", start);
        storage.Set("StateDuration", duration);
    }

    // Dereferences the current state unchecked, so call it only once Initialize has chosen one.
    const WeatherState& Current(const WeatherManager& manager) { return *manager.CurrentState(); }

    StorageDictionary storage;
    std::unique_ptr<Timing> timing;
};

TEST_F(WeatherTest, ANewIslandPicksAWeatherAtOnceAndStoresIt) {
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    const int index = storage.Get<std::int32_t>("CurrentState", -1);
    ASSERT_TRUE(index == 0 || index == 1);
    EXPECT_NEAR(storage.Get<double>("StateStartTime", -1), timing->GameTime(), 1e-3);
    const double duration = storage.Get<double>("StateDuration", -1);
    // The kind is picked by chance, so the accepted range follows the index that was stored: 300
    // to 900 s for Clear, 60 to 120 s for Rain.
    EXPECT_GE(duration, index == 0 ? 300 : 60);
    EXPECT_LE(duration, index == 0 ? 900 : 120);
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::FadingIn);
    EXPECT_NEAR(Current(manager).FadeOffset(), 0, 1e-3);
}

TEST_F(WeatherTest, AResumedPeriodSkipsTheFadeInAndHoldsUntilItsFadeOut) {
    const double now = timing->GameTime();
    // Ten seconds in is past the 4 s fade, so the period resumes at full presence.
    Store(1, now - 10, 600);
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    EXPECT_EQ(manager.CurrentStateIndex(), 1);
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
    EXPECT_FLOAT_EQ(Current(manager).Presence(), 1);
    Harness().RunFor(585, 1.0f);  // 595 s into the period
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
    Harness().RunFor(2, 1.0f);  // 597 s: fading out
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::FadingOut);
    // The fade out starts at 600 - 4 = 596 s. At 597 s, 3 of its 4 seconds remain, giving 3 / 4 =
    // 0.75; the tolerance covers one 1 s frame, worth 0.25.
    EXPECT_NEAR(Current(manager).Presence(), 0.75f, 0.3f);
    EXPECT_DOUBLE_EQ(storage.Get<double>("StateStartTime", -1), now - 10);  // the same period
}

TEST_F(WeatherTest, ASixSecondPeriodFadesInFullyAndFadesOutTwoSecondsIntoTheReverse) {
    const double now = timing->GameTime();
    // Two 4 s fades do not fit into 6 s. The fade in runs its full 4 s, leaving 2 s, so the fade
    // out has to begin at offset 2 to reach 4 at the end.
    Store(0, now, 6);
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    const WeatherState& clear = *manager.States()[0];
    EXPECT_EQ(clear.CurrentPhase(), Phase::FadingIn);
    Harness().RunFor(4.5, 0.5f);
    EXPECT_EQ(clear.CurrentPhase(), Phase::FadingOut);
    // The margin allows for one frame of 0.5 s at the moment of the change.
    EXPECT_NEAR(clear.FadeOffset(), 2, 0.51);
    // This brings the period to 6.5 s, past its end at 6 s.
    Harness().RunFor(2, 0.5f);
    // The period has ended: a new one began where the old one ended.
    EXPECT_GT(storage.Get<double>("StateStartTime", -1), now + 5.9);
}

TEST_F(WeatherTest, APeriodThatHasEndedOrWhoseKindIsGoneStartsANewOne) {
    struct Case {
        int state;
        double startOffset, duration;
    };
    // In turn: a period that ended 100 s ago, one whose start lies 50 s ahead of the clock, an
    // index beyond the two kinds, and a negative index. The last two are within their time, so
    // only the index rules them out.
    for (const Case c : {Case{0, -700, 600}, Case{1, +50, 600}, Case{7, -10, 600}, Case{-1, -10, 600}}) {
        const double now = timing->GameTime();
        Store(c.state, now + c.startOffset, c.duration);
        WeatherManager& manager = Make();
        manager.Initialize(storage, *timing);
        EXPECT_NEAR(storage.Get<double>("StateStartTime", -1), now, 1e-3) << c.state;
        const int stored = storage.Get<std::int32_t>("CurrentState", -1);
        EXPECT_TRUE(stored == 0 || stored == 1) << c.state;
        // The cases share one storage, so the old manager must be gone before the next case writes
        // its period there.
        engine::Object::Destroy(manager.GetGameObject());
        Harness().Step();
    }
}

TEST_F(WeatherTest, OneKindIsAlwaysThereAndWritesNothing) {
    WeatherManager& manager = Make(1);
    manager.Initialize(storage, *timing);
    EXPECT_FALSE(manager.CanSwitchStates());
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
    EXPECT_FALSE(storage.Contains("CurrentState"));
    EXPECT_FALSE(storage.Contains("StateDuration"));
    // More than twice Clear's longest duration of 900 s, so a period that could end would have
    // done so.
    Harness().RunFor(2000, 10.0f);
    EXPECT_EQ(Current(manager).CurrentPhase(), Phase::Holding);
}

TEST_F(WeatherTest, TheWeatherStopsWithItsIsland) {
    const double now = timing->GameTime();
    Store(0, now, 6);
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    engine::Object::Destroy(manager.GetGameObject());
    Harness().Step();
    // The saved period would end after 6 s; 20 s leaves ample time for a surviving manager to
    // overwrite the start.
    Harness().RunFor(20, 1.0f);
    // Nothing picked a new period after the island went.
    EXPECT_DOUBLE_EQ(storage.Get<double>("StateStartTime", -1), now);
}

// The look follows the period on the game clock: half the rain mid-fade, all of it while held, half
// again two seconds before the end, none in clear weather, whatever point a period resumes at.
TEST_F(WeatherTest, TheViewShowsAsMuchRainAndCloudAsTheWeatherIsPresent) {
    SpriteLibrary sprites;
    struct Case {
        int state;
        double startOffset, duration;
        int raindrops, clouds;
        float dim;
    };
    const int all = WeatherView::RaindropCount;
    // With 4 s fades, 2 s after the start and 2 s before the end (598 of 600) both give a presence
    // of 0.5, hence half the drops and a dim of 0.3 * 0.5 = 0.15. The number of visible clouds
    // does not halve: they all count as visible mid-fade.
    for (const Case c : {Case{1, -2, 600, all / 2, WeatherView::CloudCount, 0.15f},
                         Case{1, -100, 600, all, WeatherView::CloudCount, 0.3f},
                         Case{1, -598, 600, all / 2, WeatherView::CloudCount, 0.15f},
                         Case{0, -100, 600, 0, 0, 0}}) {
        const double now = timing->GameTime();
        Store(c.state, now + c.startOffset, c.duration);
        WeatherManager& manager = Make();
        manager.Initialize(storage, *timing);
        engine::GameObject& eye = engine::GameObject::Create("Camera");
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(500);
        auto& view = engine::GameObject::Create("WeatherView").AddComponent<WeatherView>();
        view.Initialize(manager, camera, sprites, {{0, 0, 0}, {2000, 1000, 0}});
        view.SetPreviewKind("");
        // A frame of zero length updates the view without moving the clock, so the presence stays
        // exactly at the case's offset.
        Harness().Step(1, 0.0f);
        EXPECT_EQ(view.VisibleRaindrops(), c.raindrops) << c.startOffset;
        EXPECT_EQ(view.VisibleClouds(), c.clouds) << c.startOffset;
        EXPECT_NEAR(view.SkyDim(), c.dim, 1e-3f) << c.startOffset;
        engine::Object::Destroy(manager.GetGameObject());
        engine::Object::Destroy(eye);
        engine::Object::Destroy(view.GetGameObject());
        Harness().Step(1, 0.0f);
    }
    EXPECT_EQ(Harness().Log().Count(engine::LogType::Error), 0u);  // every weather sprite is there
}

TEST_F(WeatherTest, CloudsDriftWithTheWindAndAPreviewShowsOneKindFully) {
    SpriteLibrary sprites;
    const double now = timing->GameTime();
    Store(0, now - 100, 600);  // clear weather, held
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    auto& view = engine::GameObject::Create("WeatherView").AddComponent<WeatherView>();
    view.Initialize(manager, camera, sprites, {{0, 0, 0}, {20000, 20000, 0}});
    view.SetPreviewKind("Rain");
    Harness().Step(1, 0.0f);
    // The manager still holds Clear, so this rain can come only from the preview.
    EXPECT_EQ(view.VisibleRaindrops(), WeatherView::RaindropCount);
    EXPECT_FLOAT_EQ(view.CurrentLook().Rain, 1);
    const engine::Vector3 before = view.CloudPosition(0);
    Harness().Step(20, 0.25f);  // 5 s
    // Comparing two positions of the same cloud makes the check independent of where it was first
    // placed.
    const engine::Vector3 after = view.CloudPosition(0);
    EXPECT_NEAR(after.x - before.x, WeatherView::Wind.x * 5, 0.05f);
    EXPECT_NEAR(after.y - before.y, WeatherView::Wind.y * 5, 0.05f);
    view.SetPreviewKind("Snow");  // not a kind of this island: nothing
    Harness().Step(1, 0.0f);
    EXPECT_EQ(view.VisibleRaindrops(), 0);
    EXPECT_EQ(view.VisibleClouds(), 0);
}

// Every other cloud shows its shape mirrored, from a mirrored copy of the picture at a positive scale
// (a renderer copies it like any cloud as it drifts and zooms); the others are the library's own.
TEST_F(WeatherTest, EveryOtherCloudIsItsShapeMirroredFromAMirroredPicture) {
    SpriteLibrary sprites;
    WeatherManager& manager = Make();
    manager.Initialize(storage, *timing);
    auto& camera = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
    auto& view = engine::GameObject::Create("WeatherView").AddComponent<WeatherView>();
    view.Initialize(manager, camera, sprites, {{0, 0, 0}, {2000, 1000, 0}});
    const char* shapes[] = {"weather/cloud_1", "weather/cloud_2", "weather/cloud_3"};
    int cloud = 0;
    const engine::Transform& root = view.GetTransform();
    // The root has other children too, so clouds are found by name and counted separately; shape
    // and mirroring follow that count, not the child index.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const engine::GameObject& part = root.GetChild(i).GetGameObject();
        if (part.Name() != "Cloud") continue;
        SCOPED_TRACE("cloud " + std::to_string(cloud));
        const auto* renderer = part.GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->GetSprite(), nullptr);
        EXPECT_GT(part.GetTransform().LocalScale().x, 0);
        // Shapes repeat every three clouds and mirroring every two, so cloud 0 is the first shape
        // as drawn and cloud 3 the same shape mirrored.
        const engine::Sprite* shape = sprites.Get(shapes[cloud % 3]);
        ASSERT_NE(shape, nullptr);
        if (cloud % 2 == 0) {
            EXPECT_EQ(renderer->GetSprite(), shape);
        } else {
            const engine::Texture2D& mirrored = *renderer->GetSprite()->GetTexture();
            const engine::Texture2D& original = *shape->GetTexture();
            ASSERT_EQ(mirrored.Width(), original.Width());
            ASSERT_EQ(mirrored.Height(), original.Height());
            int differing = 0;
            // Samples a grid of pixels rather than all of them. Column x must match column width -
            // 1 - x: in a picture 100 wide, 0 pairs with 99.
            for (int y = 0; y < original.Height(); y += 7)
                for (int x = 0; x < original.Width(); x += 5)
                    if (!(mirrored.GetPixel(x, y) == original.GetPixel(original.Width() - 1 - x, y))) ++differing;
            EXPECT_EQ(differing, 0);
            // The pivot is a fraction of the width and flips with the picture, 0.3 becoming 0.7;
            // otherwise the mirrored cloud would sit shifted sideways.
            EXPECT_FLOAT_EQ(renderer->GetSprite()->Pivot().x, 1 - shape->Pivot().x);
            EXPECT_FLOAT_EQ(renderer->GetSprite()->Pivot().y, shape->Pivot().y);
            EXPECT_FLOAT_EQ(renderer->GetSprite()->PixelsPerUnit(), shape->PixelsPerUnit());
        }
        ++cloud;
    }
    // Without this count the loop would also pass if no child were named "Cloud".
    EXPECT_EQ(cloud, WeatherView::CloudCount);
}

}  // namespace
}  // namespace kor
