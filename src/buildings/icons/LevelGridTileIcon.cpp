/*
 * Remembers a building's level and, while the label handle still resolves, writes it there as a
 * localised integer.
 */
#include "buildings/icons/LevelGridTileIcon.h"

#include "engine/ui/Text.h"
#include "localization/Localization.h"

namespace kor {

void LevelGridTileIcon::SetLevel(std::int32_t level) {
    _level = level;
    if (engine::Text* label = _label.Get()) label->SetText(Localization::Integer(level)->Translate());
}

}  // namespace kor
