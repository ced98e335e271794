// How far an ad network adapter's one-time initialisation has come. Kept per adapter class, so a new
// game's pool finds the network already initialised.
#pragma once

#include <cstdint>

namespace kor {

enum class AdProviderState : std::int32_t {
    None = 0,
    Initializing = 1,
    Initialized = 2,
};

}  // namespace kor
