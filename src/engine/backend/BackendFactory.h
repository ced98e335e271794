// Picks the backend the executable runs with. The game itself never links a backend; only the
// executable (and tests) do.
#pragma once

#include <memory>

#include "engine/core/Backend.h"

namespace engine {

class BackendFactory {
public:
    // The SDL2 backend, windowed or (options.headless) on SDL's offscreen video and dummy audio
    // drivers, so both runs draw through the same code. The scripted headless backend serves tests
    // that need no renderer at all. Never null.
    static std::unique_ptr<Backend> Create(const BackendOptions& options);
};

}  // namespace engine
