// A building with levels: its current upgrade level (0 after construction).
#pragma once

#include <cstdint>

#include "buildings/Building.h"

namespace kor {

class UpgradableBuilding : public Building {
public:
    std::int32_t CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(std::int32_t level) { _currentLevel = level; }

private:
    std::int32_t _currentLevel = 0;
};

}  // namespace kor
