// The particle system stepped by the frame harness's clock: how many particles rate and bursts
// give over a timeline (looping or not, after a delay), when they die, the cap, the same particles
// again for the same seed, motion under gravity in local and world space, stop/pause/clear; and its
// scene renderer among sprites (sorting order) with the particles a camera does not see left out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

namespace {

using namespace engine;

// A system with no randomness left in what the tests look at: births at the origin, heading +x.
ParticleSystem& MakeSystem(const std::string& name = "particles") {
    auto& system = GameObject::Create(name).AddComponent<ParticleSystem>();
    system.SetRandomSeed(7);
    auto& main = system.Main();
    // Ten seconds is longer than the runs that keep this value, so no particle dies in them and
    // the count equals the births.
    main.StartLifetime = 10;
    main.StartSpeed = 0;
    // With this off, a test can finish its settings before Play starts the timeline.
    main.PlayOnAwake = false;
    system.Shape().Spread = 0;
    system.Shape().Direction = 0;
    system.Emission().RateOverTime = 0;
    return system;
}

// A row's timeline is frames times dt long, and its expected count follows from that length. The
// settings go in before Play, and the lifetime of 10 s from MakeSystem outlasts the longest row
// (30 * 0.1 s = 3 s), so births alone decide the count.
TEST(ParticleSystemTest, RateAndBurstsGiveTheirCountsOverTheTimeline) {
    struct Case {
        const char* what;
        std::function<void(ParticleSystem&)> setUp;
        int frames;
        float dt;
        int expected;
    };
    const Case cases[] = {
        {"10 per second for 60 frames of 1/60 s", [](ParticleSystem& s) { s.Emission().RateOverTime = 10; }, 60, 1 / 60.0f, 10},
        {"the rate multiplier scales it", [](ParticleSystem& s) {
             // 10 per second * 0.5 over 60 frames of 1/60 s gives 5 births.
             s.Emission().RateOverTime = 10;
             s.Emission().RateOverTimeMultiplier = 0.5f;
         }, 60, 1 / 60.0f, 5},
        {"a burst at 0 fires in the first frame", [](ParticleSystem& s) { s.Emission().Bursts = {{0, 5}}; }, 1, 0.1f, 5},
        {"a burst later waits for its time", [](ParticleSystem& s) { s.Emission().Bursts = {{0.5f, 5}}; }, 4, 0.1f, 0},
        {"... and fires once when it comes", [](ParticleSystem& s) { s.Emission().Bursts = {{0.5f, 5}}; }, 20, 0.1f, 5},
        {"three cycles of a burst 0.1 s apart", [](ParticleSystem& s) { s.Emission().Bursts = {{0, 4, 3, 0.1f}}; }, 4, 0.1f, 12},
        {"a looping timeline of 1 s fires its burst every cycle", [](ParticleSystem& s) {
             // 25 frames of 0.1 s cover 2.5 s, so cycles begin at 0, 1 and 2 s, and three bursts
             // of 2 make 6.
             s.Main().Duration = 1;
             s.Emission().Bursts = {{0, 2}};
         }, 25, 0.1f, 6},
        {"a one-shot fires it once", [](ParticleSystem& s) {
             // The same 2.5 s as the looping row, but without a second cycle the burst at 0 comes
             // once.
             s.Main().Duration = 1;
             s.Main().Loop = false;
             s.Emission().Bursts = {{0, 2}};
         }, 25, 0.1f, 2},
        {"a one-shot's rate stops at its end", [](ParticleSystem& s) {
             // The run lasts 3 s but the timeline ends after 1 s, so 10 per second gives 10
             // particles and not 30.
             s.Main().Duration = 1;
             s.Main().Loop = false;
             s.Emission().RateOverTime = 10;
         }, 30, 0.1f, 10},
        {"a start delay holds everything back", [](ParticleSystem& s) {
             // Nine frames reach 0.9 s, just short of the delay. The next row reaches 1.1 s, and
             // its burst at 0 still fires because burst times count from the end of the delay.
             s.Main().StartDelay = 1;
             s.Emission().Bursts = {{0, 3}};
         }, 9, 0.1f, 0},
        {"... until it has passed", [](ParticleSystem& s) {
             s.Main().StartDelay = 1;
             s.Emission().Bursts = {{0, 3}};
         }, 11, 0.1f, 3},
        {"emission switched off", [](ParticleSystem& s) {
             s.Emission().Enabled = false;
             s.Emission().Bursts = {{0, 3}};
         }, 5, 0.1f, 0},
        {"the cap of 7 holds against 1000 per second", [](ParticleSystem& s) {
             // Uncapped, 3 s at this rate would give 3000. Since none of the first seven dies
             // within the run, no place becomes free and the count stays at the cap.
             s.SetMaxParticles(7);
             s.Emission().RateOverTime = 1000;
         }, 30, 0.1f, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop, so that no row inherits the clock or the objects of the one
        // before.
        engine::testing::Harness harness;
        ParticleSystem& system = MakeSystem();
        c.setUp(system);
        system.Play();
        harness.Step(c.frames, c.dt);
        EXPECT_EQ(system.ParticleCount(), c.expected);
    }
}

TEST(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifeAndAFinishedOneShotStops) {
    engine::testing::Harness harness;
    ParticleSystem& system = MakeSystem();
    system.Main().Duration = 1;
    system.Main().Loop = false;
    // Longer than the 1 s timeline, so that there is a span in which emission is over but
    // particles are still alive.
    system.Main().StartLifetime = 1.5f;
    system.Emission().Bursts = {{0, 4}};
    system.Play();
    harness.Step(1, 0.1f);  // born at the end of this frame
    ASSERT_EQ(system.ParticleCount(), 4);
    harness.Step(14, 0.1f);  // 1.4 s old
    EXPECT_EQ(system.ParticleCount(), 4);
    // 1.5 s into the run the one-shot has nothing more to emit, yet it counts as playing and
    // running until its last particle dies. One frame later both the particles and the running
    // state are gone.
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_TRUE(system.IsRunning());
    harness.Step(1, 0.1f);  // 1.5 s: gone
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsRunning());
    EXPECT_TRUE(system.IsStopped());
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticlesAndAnotherSeedOthers) {
    // Builds a new harness and system for the seed, runs a fixed number of equal steps and
    // flattens four values of each particle into one list. Position, size and remaining life all
    // depend on random draws here, so a change in the draws shows in the list.
    auto run = [](std::uint32_t seed) {
        engine::testing::Harness harness;
        ParticleSystem& system = MakeSystem();
        // Replaces the seed set by MakeSystem, and has to come before Play so that the first
        // births already use it.
        system.SetRandomSeed(seed);
        system.Main().StartSpeed = {1, 5};
        system.Main().StartSize = {0.5f, 2};
        system.Main().StartLifetime = {2, 4};
        system.Shape().Spread = 90;
        system.Shape().Radius = 1;
        system.Emission().RateOverTime = 30;
        system.Play();
        harness.Step(40, 1 / 60.0f);
        std::vector<float> values;
        for (const Particle& p : system.Particles()) {
            values.insert(values.end(), {p.Position.x, p.Position.y, p.StartSize, p.RemainingLifetime});
        }
        return values;
    };
    const std::vector<float> first = run(11);
    // 40 frames of 1/60 s at 30 per second give 20 particles with four values each. The shortest
    // life is 2 s, so none has died by then. The comparisons below are exact, without a tolerance.
    ASSERT_EQ(first.size(), 20u * 4);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

TEST(ParticleSystemTest, SystemsThatSeedThemselvesLeaveTheSharedGeneratorAlone) {
    engine::testing::Harness harness;
    Random::InitState(5);
    const float expected = Random::Value();
    // Seeding again rewinds the generator, so the last line reads the same first value only if
    // nothing drew from it in between.
    Random::InitState(5);
    // Not made by MakeSystem, which would give it a fixed seed. It also starts by itself, without
    // a call to Play.
    auto& system = GameObject::Create("effect").AddComponent<ParticleSystem>();
    system.Main().StartSpeed = {1, 4};
    system.Emission().RateOverTime = 100;
    harness.Step(10);
    // Without this the test could pass with a system that never emitted and so never needed a
    // random number.
    ASSERT_GT(system.ParticleCount(), 0);
    EXPECT_EQ(Random::Value(), expected);
}

TEST(ParticleSystemTest, ParticlesMoveByTheirSpeedAndFallByGravity) {
    engine::testing::Harness harness;
    ParticleSystem& system = MakeSystem();
    system.Main().StartSpeed = 10;
    system.Main().Gravity = {0, -2};
    system.Emission().Bursts = {{0, 1}};
    system.Play();
    harness.Step(1, 0.1f);  // born at the origin, at rest from gravity
    ASSERT_EQ(system.ParticleCount(), 1);
    EXPECT_EQ(system.Particles()[0].Position, (Vector3{0, 0, 0}));
    harness.Step(10, 0.1f);
    const Particle& p = system.Particles()[0];
    // Ten steps of 0.1 s: x = 10 m/s * 1 s; y sums the growing fall speed, -0.2 * 0.1 * (1 + ... + 10).
    EXPECT_NEAR(p.Position.x, 10.0f, 1e-4f);
    // The speed grows before the position moves in each step, so the fall is 1.1 after one second,
    // where the exact parabola would give 1.0.
    EXPECT_NEAR(p.Position.y, -0.2f * 0.1f * 55.0f, 1e-4f);
    EXPECT_NEAR(p.Velocity.y, -2.0f, 1e-5f);
}

TEST(ParticleSystemTest, LocalParticlesFollowTheSystemAndWorldParticlesStayWhereTheyWereBorn) {
    for (const auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        SCOPED_TRACE(space == ParticleSystemSimulationSpace::Local ? "local" : "world");
        engine::testing::Harness harness;
        ParticleSystem& system = MakeSystem();
        system.GetTransform().SetPosition({5, 0, 0});
        system.Main().SimulationSpace = space;
        system.Main().StartSize = 2;
        auto& renderer = system.GetGameObject().AddComponent<ParticleSystemRenderer>();
        system.Emission().Bursts = {{0, 1}};
        system.Play();
        harness.Step(1, 0.1f);
        // The particle was born with the system at x = 5 and has no speed or gravity of its own,
        // so only this move can shift it. In local space its bounds follow to -5, in world space
        // they stay at 5.
        system.GetTransform().SetPosition({-5, 0, 0});
        harness.Step(1, 0.1f);
        const Rect bounds = renderer.WorldBounds();
        EXPECT_NEAR(bounds.Center().x, space == ParticleSystemSimulationSpace::Local ? -5.0f : 5.0f, 1e-4f);
        EXPECT_NEAR(bounds.width, 2 * 1.4144f, 1e-3f);  // a turned square of side 2 reaches its diagonal
    }
}

TEST(ParticleSystemTest, StopPauseClearAndSimulate) {
    engine::testing::Harness harness;
    ParticleSystem& system = MakeSystem();
    system.Main().StartLifetime = 1;
    system.Emission().RateOverTime = 10;
    system.Play();
    harness.Step(10, 0.1f);
    // The ten were born one per frame and the oldest is 0.9 s old, just short of its life of 1 s,
    // so births and deaths do not mix in this count.
    ASSERT_EQ(system.ParticleCount(), 10);

    system.Pause();
    harness.Step(20, 0.1f);  // frozen: nothing born, nothing dies
    EXPECT_EQ(system.ParticleCount(), 10);
    EXPECT_TRUE(system.IsPaused());

    system.Stop();  // no more births; the ones alive age out
    harness.Step(5, 0.1f);
    // The ages ran from 0 to 0.9 s when the system was paused. Half a second later the five that
    // were at least 0.5 s old have reached 1 s and died, and another half second takes the rest.
    EXPECT_EQ(system.ParticleCount(), 5);
    harness.Step(5, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 0);

    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    harness.Step(5, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 5);
    // Clear removes the particles but leaves the play state alone, unlike the Stop below, which
    // ends emission as well.
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_TRUE(system.IsPlaying());

    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);

    // Simulate drives a system that does not step itself; a restart begins from a clear state.
    system.SetAutoStep(false);
    // Half a second at 10 per second gives 5, whatever was there before. The frames stepped
    // afterwards neither add to them nor age them, although a whole life of 1 s goes by.
    system.Simulate(0.5f, false, true);
    EXPECT_EQ(system.ParticleCount(), 5);
    harness.Step(10, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 5);
}

TEST(ParticleSystemTest, PlayOnAwakeChildrenAndTheOverLifetimeModules) {
    engine::testing::Harness harness;
    auto& parent = GameObject::Create("parent").AddComponent<ParticleSystem>();
    parent.Main().PlayOnAwake = false;
    parent.Emission().RateOverTime = 0;
    GameObject& childObject = GameObject::Create("child", parent.GetTransform());
    auto& child = childObject.AddComponent<ParticleSystem>();
    // The child cannot start on its own, so its three particles show that the parent's Play
    // reached it.
    child.Main().PlayOnAwake = false;
    child.Emission().RateOverTime = 0;
    child.Emission().Bursts = {{0, 3}};
    parent.Play();  // with its children
    harness.Step(1, 0.1f);
    EXPECT_EQ(child.ParticleCount(), 3);

    // Switched off right after being added (as code makes its effects): it waits to be played.
    auto& quiet = GameObject::Create("quiet").AddComponent<ParticleSystem>();
    // Set after AddComponent and still honoured, so the decision to play on awake falls later than
    // the adding.
    quiet.Main().PlayOnAwake = false;
    quiet.Emission().Bursts = {{0, 2}};

    auto& awake = GameObject::Create("awake").AddComponent<ParticleSystem>();
    awake.Emission().RateOverTime = 0;
    awake.Emission().Bursts = {{0, 2}};
    awake.Main().StartLifetime = 1;
    awake.Main().StartSize = 4;
    awake.SizeOverLifetime().Enabled = true;
    // The curve is a factor on the start size that runs from 1 at birth to 0 at death: 4 * 0.5 = 2
    // at half life.
    awake.SizeOverLifetime().Size = AnimationCurve::Linear(0, 1, 1, 0);
    awake.ColorOverLifetime().Enabled = true;
    awake.ColorOverLifetime().Color.Keys = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0)}};
    harness.Step(1, 0.1f);
    ASSERT_EQ(awake.ParticleCount(), 2);
    EXPECT_EQ(quiet.ParticleCount(), 0);
    EXPECT_TRUE(quiet.IsStopped());
    harness.Step(5, 0.1f);  // half its life
    const Particle& p = awake.Particles()[0];
    EXPECT_NEAR(awake.CurrentSize(p), 2.0f, 1e-4f);
    EXPECT_NEAR(awake.CurrentColor(p).g, 0.5f, 1e-4f);
    EXPECT_NEAR(awake.CurrentColor(p).a, 0.5f, 1e-4f);
}

TEST(ParticleSystemTest, ACopiedObjectTakesTheSettingsButNotTheParticles) {
    engine::testing::Harness harness;
    ParticleSystem& original = MakeSystem();
    original.SetMaxParticles(40);
    // A range of speeds and a wide spread make the velocities depend on the random draws, so equal
    // velocities below mean equal draws.
    original.Main().StartSpeed = {1, 3};
    original.Shape().Spread = 90;
    original.Emission().Bursts = {{0, 6}};
    auto& renderer = original.GetGameObject().AddComponent<ParticleSystemRenderer>();
    renderer.SetSortingOrder(4);
    original.Play();
    harness.Step(1, 0.1f);
    ASSERT_EQ(original.ParticleCount(), 6);

    GameObject& copyObject = GameObject::Instantiate(original.GetGameObject());
    auto* copy = copyObject.GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ParticleCount(), 0);
    EXPECT_TRUE(copy->IsStopped());
    EXPECT_EQ(copy->MaxParticles(), 40);
    EXPECT_EQ(copy->RandomSeed(), original.RandomSeed());
    ASSERT_NE(copyObject.GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_EQ(copyObject.GetComponent<ParticleSystemRenderer>()->SortingOrder(), 4);
    // Same seed, same first frame: the same particles.
    copy->Play();
    harness.Step(1, 0.1f);
    ASSERT_EQ(copy->ParticleCount(), 6);
    // Stopping with a clear and playing again makes the original draw from the start of its seed,
    // as the copy did in its first frame.
    original.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    original.Play();
    harness.Step(1, 0.1f);
    // Velocities are compared and not positions, because the copy has already lived one frame
    // longer and moved on.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(copy->Particles()[i].Velocity, original.Particles()[i].Velocity) << i;
}

// The renderer's quads in a frame, by tint: particles are red 200, the sprites red 1 and 3.
class ParticleRendererTest : public ::testing::Test {
protected:
    ParticleRendererTest() : texture(8, 8, "white"), sprite(Sprite::Create(&texture, {0.5f, 0.5f}, 8)) {
        GameObject& camera = GameObject::Create("camera");
        camera.GetTransform().SetPosition({0, 0, -10});
        camera.AddComponent<Camera>();
    }

    // Builds the draw list without stepping the clock, so a test can call it repeatedly in the
    // same frame. A quad takes six indices, so the red of the vertex behind every sixth index
    // gives one id per quad, in drawing order.
    std::vector<int> Frame() {
        pipeline.Build(list, 1280, 720);
        std::vector<int> ids;
        for (const auto& command : list.Commands()) {
            if (command.Type != DrawCommand::Kind::Triangles) continue;
            for (std::uint32_t i = 0; i < command.IndexCount; i += 6)
                ids.push_back(list.Vertices()[static_cast<std::size_t>(list.Indices()[command.FirstIndex + i])].Tint.r);
        }
        return ids;
    }

    // The id travels in the red channel of the tint, where Frame reads it back, so it has to fit
    // in a byte and differ from the particles' 200.
    void AddSprite(std::uint8_t id, int order) {
        auto& renderer = GameObject::Create("sprite").AddComponent<SpriteRenderer>();
        renderer.SetSprite(sprite.get());
        renderer.SetSortingOrder(order);
        renderer.SetColor(Color::FromColor32({id, 0, 0, 255}));
    }

    // Members are built in this order: the harness before the constructor's body creates game
    // objects, and the texture before the sprite that takes its address.
    engine::testing::Harness harness;
    Texture2D texture;
    std::unique_ptr<Sprite> sprite;
    RenderPipeline pipeline;
    DrawList list;
};

TEST_F(ParticleRendererTest, SortsAmongSpritesAndLeavesOutWhatTheCameraDoesNotSee) {
    AddSprite(1, 0);
    AddSprite(3, 2);
    ParticleSystem& system = MakeSystem();
    // Both ends of the colour range are equal, so no random tint can blur the id.
    system.Main().StartColorMin = system.Main().StartColorMax = Color::FromColor32({200, 0, 0, 255});
    system.Main().StartSize = 0.5f;
    system.Emission().Bursts = {{0, 3}};
    auto& renderer = system.GetGameObject().AddComponent<ParticleSystemRenderer>();
    renderer.SetSprite(sprite.get());
    renderer.SetSortingOrder(1);
    system.Play();
    harness.Step(1, 0.1f);
    EXPECT_EQ(Frame(), (std::vector<int>{1, 200, 200, 200, 3}));

    // Takes effect in the next build without a step in between.
    renderer.SetSortingOrder(5);
    EXPECT_EQ(Frame(), (std::vector<int>{1, 3, 200, 200, 200}));

    // Far outside the camera's view the whole renderer is skipped.
    system.GetTransform().SetPosition({500, 0, 0});
    // The particles are local by default here, so moving the system carries them out of view with
    // it. The step is short against their life of 10 s.
    harness.Step(1, 0.01f);
    EXPECT_EQ(Frame(), (std::vector<int>{1, 3}));

    // Of a system spread beyond the edge of the view only the particles inside it are drawn.
    system.GetTransform().SetPosition({0, 0, 0});
    system.Main().SimulationSpace = ParticleSystemSimulationSpace::World;
    // Removes the three burst particles, so that only the two emitted next can be drawn. In world
    // space each keeps the place where the system stood at its Emit: one at 0 in view, one at 400
    // out of it.
    system.Clear();
    system.Emit(1);
    system.GetTransform().SetPosition({400, 0, 0});
    system.Emit(1);
    harness.Step(1, 0.01f);
    EXPECT_EQ(Frame(), (std::vector<int>{1, 3, 200}));
}

TEST_F(ParticleRendererTest, TheTextureSheetShowsItsFramesOverAParticlesLife) {
    Texture2D second(8, 8, "second");
    std::unique_ptr<Sprite> secondSprite = Sprite::Create(&second, {0.5f, 0.5f}, 8);
    ParticleSystem& system = MakeSystem();
    system.Main().StartLifetime = 1;
    system.Emission().Bursts = {{0, 1}};
    system.TextureSheetAnimation().Enabled = true;
    system.TextureSheetAnimation().Frames = {sprite.get(), secondSprite.get()};
    // The renderer gets no sprite of its own, so the texture drawn comes from the sheet's frames.
    system.GetGameObject().AddComponent<ParticleSystemRenderer>();
    system.Play();
    // Rebuilds the frame and gives the texture of the first triangle command that has indices. If
    // nothing was drawn it gives null, which fails the comparison instead of passing unnoticed.
    auto drawnTexture = [this] {
        Frame();
        for (const auto& command : list.Commands())
            if (command.Type == DrawCommand::Kind::Triangles && command.IndexCount > 0) return command.Texture;
        return static_cast<const Texture2D*>(nullptr);
    };
    harness.Step(1, 0.1f);  // born: the first frame
    EXPECT_EQ(drawnTexture(), &texture);
    // With two frames in the sheet, 0.6 * 2 = 1.2, which falls in the frame at index 1.
    harness.Step(6, 0.1f);  // 0.6 of its life: the second half shows the second frame
    EXPECT_EQ(drawnTexture(), &second);
}

TEST_F(ParticleRendererTest, ATrailFollowsItsObjectFadesWithTimeAndClears) {
    GameObject& object = GameObject::Create("comet");
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.1f);
    trail.SetStartColor(Color::FromColor32({200, 0, 0, 255}));
    // Only the alpha fades. Red stays at 200 along the trail, so Frame reads the same id for each
    // segment.
    trail.SetEndColor(Color::FromColor32({200, 0, 0, 0}));
    // Steps of one unit are well above the minimum distance of 0.1, so each frame leaves a point,
    // at x = 0, 1, 2 and 3.
    for (int i = 0; i < 4; ++i) {
        object.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        harness.Step(1, 0.1f);
    }
    EXPECT_EQ(trail.PositionCount(), 4);
    EXPECT_EQ(Frame(), (std::vector<int>{200, 200, 200}));  // three segments
    // The points are now 0.6, 0.5, 0.4 and 0.3 s old against a limit of 0.5 s, and reaching the
    // limit already counts as expired. An object that does not move adds no new points, so x = 2
    // and 3 remain.
    harness.Step(3, 0.1f);  // standing still: the two oldest points run out of time
    EXPECT_EQ(trail.PositionCount(), 2);
    EXPECT_EQ(trail.GetPosition(0).x, 2.0f);
    object.GetTransform().SetPosition({5, 0, 0});
    // The point at x = 2 reaches 0.5 s and goes while x = 5 is added at the end, so the count
    // stays at 2. Index 0 is the oldest point.
    harness.Step(1, 0.1f);  // one more goes, the new place comes
    EXPECT_EQ(trail.PositionCount(), 2);
    EXPECT_EQ(trail.GetPosition(1).x, 5.0f);
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
    EXPECT_TRUE(Frame().empty());
}

}  // namespace
