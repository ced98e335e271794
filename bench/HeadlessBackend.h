// Starts the SDL backend without a window at the benchmarks' screen size, so that drawing
// benchmarks measure the same software renderer everywhere; a benchmark whose backend does not
// start is skipped with the reason instead of measuring nothing.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/backend/sdl2/Sdl2Backend.h"

namespace engine::bench {

inline bool StartHeadlessBackend(engine::Sdl2Backend& backend) {
    engine::BackendOptions options;
    options.headless = true;
    options.width = 1280;
    options.height = 720;
    return backend.Initialize(options);
}

inline bool StartHeadlessBackend(engine::Sdl2Backend& backend, benchmark::State& state) {
    if (StartHeadlessBackend(backend)) return true;
    state.SkipWithError("the SDL backend did not start");
    return false;
}

}  // namespace engine::bench
