// Picks the backend the executable runs with. The game itself never links a backend; only the
// executable (and tests) do.
#pragma once

#include <memory>

#include "engine/core/Backend.h"

namespace engine {

class BackendFactory {
public:
    // A windowed backend when one is built in and options.headless is false; the headless backend
    // otherwise. Never null.
    static std::unique_ptr<Backend> Create(const BackendOptions& options);
};

}  // namespace engine
