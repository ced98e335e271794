/*
 * Turns a surface name and a fraction text into one SurfaceTypeInfo, stopping at the first text
 * that does not parse.
 */
#include "foundation/config/tiles/SurfaceTypeInfo.h"

#include <string>

#include "engine/core/Log.h"
#include "foundation/utilities/EnumExtensions.h"
#include "foundation/config/NumberText.h"

namespace kor {

bool SurfaceTypeInfo::TryParse(std::string_view surfaceText, std::string_view fractionText, SurfaceTypeInfo& result) {
    kor::SurfaceType surface = kor::SurfaceType::None;
    if (!EnumExtensions::TryParseEnum(surfaceText, surface)) {
        engine::Log::Warning("Parse error: Cannot parse " + std::string(surfaceText) + " to SurfaceType");
        return false;
    }
    float fraction = 0.0f;
    if (NumberText::ParseFloat(fractionText, NumberStyle::ConfigReal(), fraction) != NumberParseResult::Ok) {
        engine::Log::Warning("Parse error: Cannot parse " + std::string(fractionText) + " to Single");
        return false;
    }
    // Both parts stay in locals until here, so a good "Grass" followed by a bad fraction leaves
    // the caller's value as it was.
    result = SurfaceTypeInfo{surface, fraction};
    return true;
}

}  // namespace kor
