/*
 * Forwards the name unchanged to the engine's resource loader, adding no extension.
 */
#include "foundation/config/TextAsset.h"

#include "engine/platform/Resources.h"

namespace kor {

std::optional<std::string> TextAsset::Load(std::string_view name) { return engine::Resources::LoadText(name); }

}  // namespace kor
