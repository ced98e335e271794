#include "buildings/KorBuilding.h"

#include "economy/state/KorIslandState.h"

namespace kor {

void KorBuilding::SetHappiness(std::int32_t value) {
    const std::int32_t old = _happiness;
    _happiness = value;
    if (value != old && _islandState != nullptr) _islandState->AddHappiness(value - old);
}

}  // namespace kor
