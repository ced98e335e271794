#include "engine/backend/BackendFactory.h"

#include "engine/backend/sdl2/Sdl2Backend.h"

namespace engine {

std::unique_ptr<Backend> BackendFactory::Create(const BackendOptions& options) {
    // The game runs on SDL2 windowed and headless alike (headless: the offscreen video and dummy
    // audio drivers), so both draw the same frames through the same code.
    (void)options;
    return std::make_unique<Sdl2Backend>();
}

}  // namespace engine
