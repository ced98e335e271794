/*
 * Computes the two values that depend on the running engine or build: the screen density, with a
 * fallback when the engine reports none, and the version text, assembled anew on each call.
 */
#include "foundation/utilities/KorGameConstants.h"

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "foundation/storage/NativeGameVersion.h"

namespace kor {

float KorGameConstants::CurrentDPI() {
    float dpi = engine::Screen::Dpi();
    return dpi <= 0.0f ? ReferenceDPI : dpi;
}

std::string KorGameConstants::VersionString() {
    std::string text(NativeGameVersion::Version);
    text += " (";
    if (engine::Application::IsDevelopmentBuild()) text += "Debug ";
    text += "Build " + std::to_string(NativeGameVersion::Build) + ")";
    return text;
}

}  // namespace kor
