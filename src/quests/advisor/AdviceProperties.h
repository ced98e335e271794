// One piece of the city advisor's advice: its type and shortfall, the candidate buildings with the
// value each is measured by, the chosen building and the popup's texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/properties/BuildingProperties.h"
#include "foundation/messaging/Callback.h"
#include "localization/ILocalizedString.h"
#include "quests/advisor/AdviceType.h"

namespace engine {
class Sprite;
}

namespace kor {

struct AdviceProperties {
    AdviceType type = AdviceType::ContinueBuilding;
    std::int32_t deficiency = 0;
    Callback<std::int32_t(const BuildingProperties&)> getter;
    std::string textKey;
    std::vector<const BuildingProperties*> buildings;
    const BuildingProperties* advicedBuilding = nullptr;
    ILocalizedStringPtr text, title, okButtonText, cancelButtonText;
    // Used when no building is chosen; nothing sets it, so such advice shows no icon.
    const engine::Sprite* icon = nullptr;
};

}  // namespace kor
