// The level of an upgradable building over its tile; the one icon that stays while the build mode
// hides the tiles.
#pragma once

#include <cstdint>

#include "buildings/icons/GridTileIcon.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace kor {

class LevelGridTileIcon : public GridTileIcon {
public:
    bool ShowWhileTilesHidden() const override { return true; }
    // The label the level is written on (not owned; on the icon's object or a child).
    void SetLabel(engine::Text* label) { _label = label; }
    // Writes the level as a localised integer.
    void SetLevel(std::int32_t level);
    std::int32_t Level() const { return _level; }

private:
    engine::Handle<engine::Text> _label;
    std::int32_t _level = 0;
};

}  // namespace kor
