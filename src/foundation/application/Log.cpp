/*
 * Passes each message unchanged to the engine log's function of the same level.
 */
#include "foundation/application/Log.h"

#include "engine/core/Log.h"

namespace kor {

void Log::Info(std::string_view message) { engine::Log::Info(message); }

void Log::Warning(std::string_view message) { engine::Log::Warning(message); }

void Log::Error(std::string_view message) { engine::Log::Error(message); }

}  // namespace kor
