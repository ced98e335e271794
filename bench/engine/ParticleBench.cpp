// A few thousand particles per frame: the simulation alone (births, ageing, motion under gravity,
// deaths at a steady state of about 4,000 live particles in 8 systems), and the same systems drawn
// by the scene renderer with SDL's software renderer at 1280 x 720 (headless). Targets: stepping
// under 1 ms per frame; drawing at 60 frames per second or more (the "fps" counter).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/testing/Harness.h"
#include "HeadlessBackend.h"

namespace {

constexpr int Systems = 8;

// 8 fountains of 250 births a second that live 2 s: 4,000 live particles once warmed up.
std::vector<engine::ParticleSystem*> Fountains(const engine::Sprite* sprite, bool rotated = false) {
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < Systems; ++i) {
        engine::GameObject& object = engine::GameObject::Create("fountain");
        object.GetTransform().SetPosition({-5.6f + 1.6f * static_cast<float>(i), -3, 0});
        auto& system = object.AddComponent<engine::ParticleSystem>();
        system.SetRandomSeed(static_cast<std::uint32_t>(i + 1));
        system.SetMaxParticles(600);
        auto& main = system.Main();
        main.StartLifetime = 2;
        main.StartSpeed = {3, 5};
        main.StartSize = {0.05f, 0.15f};
        main.StartRotation = rotated ? engine::ParticleRange(0, 360) : engine::ParticleRange(0);
        main.Gravity = {0, -3};
        main.SimulationSpace = engine::ParticleSystemSimulationSpace::World;
        main.StartColorMin = engine::Color(1, 0.8f, 0.2f, 1);
        main.StartColorMax = engine::Color(1, 1, 0.6f, 1);
        system.Shape().Spread = 40;
        system.Emission().RateOverTime = 250;
        system.ColorOverLifetime().Enabled = true;
        system.ColorOverLifetime().Color.Keys = {{0, engine::Color(1, 1, 1, 1)}, {1, engine::Color(1, 1, 1, 0)}};
        system.SizeOverLifetime().Enabled = true;
        system.SizeOverLifetime().Size = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
        auto& renderer = object.AddComponent<engine::ParticleSystemRenderer>();
        renderer.SetSprite(sprite);
        systems.push_back(&system);
    }
    return systems;
}

int LiveParticles(const std::vector<engine::ParticleSystem*>& systems) {
    int live = 0;
    for (const engine::ParticleSystem* system : systems) live += system->ParticleCount();
    return live;
}

void BM_StepParticles(benchmark::State& state) {
    engine::testing::Harness harness;
    const std::vector<engine::ParticleSystem*> systems = Fountains(nullptr);
    harness.Step(150);  // 2.5 s: births and deaths balance
    for (auto _ : state) {
        for (engine::ParticleSystem* system : systems) system->Simulate(1.0f / 60.0f);
    }
    state.counters["particles"] = LiveParticles(systems);
}

void DrawParticles(benchmark::State& state, bool rotated) {
    engine::testing::Harness harness;
    engine::Sdl2Backend backend(true);
    if (!engine::bench::StartHeadlessBackend(backend, state)) return;
    auto gems = engine::SpriteAtlas::Load("sprites/test/gems");
    if (!gems) {
        state.SkipWithError("test sprites missing");
        return;
    }
    engine::GameObject& cameraObject = engine::GameObject::Create("camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);  // 100 pixels per unit
    const std::vector<engine::ParticleSystem*> systems = Fountains(&gems->GetSpriteAt(0), rotated);
    harness.Step(150);
    for (auto _ : state) {
        harness.Step();
        backend.Render();
        backend.Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["particles"] = LiveParticles(systems);
    state.SetLabel(backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
    backend.Shutdown();
}

void BM_DrawParticles(benchmark::State& state) { DrawParticles(state, false); }
// Every particle turned by its own angle: the rasteriser's rotated-quad path.
void BM_DrawTurnedParticles(benchmark::State& state) { DrawParticles(state, true); }

}  // namespace

BENCHMARK(BM_StepParticles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawParticles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawTurnedParticles)->Unit(benchmark::kMillisecond)->UseRealTime();
