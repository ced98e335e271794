// How a confirmed placement is finished: paid and constructed (Normal), paid in gold and finished at
// once (Instant), or taken from the warehouse for free (Warehouse).
#pragma once

#include <cstdint>

namespace kor {

enum class BuildFinishType : std::int32_t { Normal = 0, Instant = 1, Warehouse = 2 };

}  // namespace kor
