// The ad an adapter holds: none, being requested, ready to show, or showing.
#pragma once

#include <cstdint>

namespace kor {

enum class AdState : std::int32_t {
    None = 0,
    Requesting = 1,
    Available = 2,
    Showing = 3,
};

}  // namespace kor
