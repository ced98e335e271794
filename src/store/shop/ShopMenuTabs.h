// The shop's tabs; the value is the tab's place in the tab row. The four build tabs list buildings.
#pragma once

#include <cstdint>

namespace kor {

enum class ShopMenuTabs : std::int32_t {
    Gold = 0,
    Cash = 1,
    Chests = 2,
    Residential = 3,
    Commercial = 4,
    Community = 5,
    Decorations = 6,
    Landmarks = 7,
};

}  // namespace kor
