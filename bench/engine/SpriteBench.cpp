// Drawing 2,000 sorted sprites per frame with SDL's software renderer at 1280 x 720 (headless, the
// offscreen video driver): the render pipeline's culling and sort plus the software rasteriser.
// Target: at least 60 frames per second (the "fps" counter), also when the sprites are rotated and
// scaled (popups, coins and the airship turn and scale on tweeners). The turning variant changes
// every sprite's angle every frame, the worst case for the renderer's cache of rotated images.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/backend/sdl2/Sdl2Backend.h"
#include "engine/backend/sdl2/SdlRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "HeadlessBackend.h"

namespace {

enum class Pose { Upright, Rotated, RotatedAndScaled, Turning };

void SortedSprites(benchmark::State& state, Pose pose) {
    const int count = static_cast<int>(state.range(0));
    engine::testing::Harness harness;
    engine::SortingLayer::SetLayers({"Background", "Default", "Front"});
    engine::Sdl2Backend backend(true);
    if (!engine::bench::StartHeadlessBackend(backend, state)) return;
    auto gems = engine::SpriteAtlas::Load("sprites/test/gems");
    auto crate = engine::SpriteAtlas::Load("sprites/test/crate");
    if (!gems || !crate) {
        state.SkipWithError("test sprites missing");
        return;
    }
    engine::GameObject& cameraObject = engine::GameObject::Create("camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);  // 100 pixels per unit

    // Sprites of two textures spread over the screen, in mixed layers, orders and depths, so the sort
    // has work and the batches switch textures.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-6.4f, 6.4f);
    std::uniform_real_distribution<float> y(-3.6f, 3.6f);
    std::uniform_real_distribution<float> z(-1, 1);
    std::uniform_int_distribution<int> order(-3, 3);
    std::uniform_int_distribution<int> layer(0, 2);
    std::uniform_int_distribution<int> which(0, 4);
    const char* layers[] = {"Background", "Default", "Front"};
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("sprite");
        object.GetTransform().SetPosition({x(random), y(random), z(random)});
        if (pose != Pose::Upright) object.GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(i % 90)});
        if (pose == Pose::RotatedAndScaled || pose == Pose::Turning) {
            const float scale = 0.6f + 0.1f * static_cast<float>(i % 9);
            object.GetTransform().SetLocalScale({scale, scale, 1});
        }
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        const int kind = which(random);
        renderer.SetSprite(kind == 4 ? crate->GetSprite("crate") : &gems->GetSpriteAt(static_cast<std::size_t>(kind)));
        renderer.SetSortingLayerName(layers[layer(random)]);
        renderer.SetSortingOrder(order(random));
        transforms.push_back(&object.GetTransform());
    }
    harness.Step();

    float t = 0;
    for (auto _ : state) {
        // Everything moves a little every frame, as a living city does.
        t += 0.01f;
        for (std::size_t i = 0; i < transforms.size(); ++i) {
            engine::Vector3 p = transforms[i]->LocalPosition();
            p.x += (i % 2 == 0 ? 0.001f : -0.001f);
            transforms[i]->SetLocalPosition(p);
            if (pose == Pose::Turning) {
                engine::Vector3 angles = transforms[i]->LocalEulerAngles();
                angles.z += 1.0f;
                transforms[i]->SetLocalEulerAngles(angles);
            }
        }
        backend.Render();
        backend.Present();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = backend.Pipeline().RenderersDrawn();
    state.counters["rotated_images"] = backend.GetRenderer()->CachedQuadImages();
    state.SetLabel(backend.GetRenderer()->IsSoftware() ? "software renderer" : "accelerated renderer");
    backend.Shutdown();
}

void BM_SortedSprites(benchmark::State& state) { SortedSprites(state, Pose::Upright); }
void BM_SortedRotatedSprites(benchmark::State& state) { SortedSprites(state, Pose::Rotated); }
void BM_SortedRotatedScaledSprites(benchmark::State& state) { SortedSprites(state, Pose::RotatedAndScaled); }
void BM_SortedTurningSprites(benchmark::State& state) { SortedSprites(state, Pose::Turning); }

}  // namespace

BENCHMARK(BM_SortedSprites)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortedRotatedSprites)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortedRotatedScaledSprites)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SortedTurningSprites)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
