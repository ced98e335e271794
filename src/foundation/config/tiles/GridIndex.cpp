#include "foundation/config/tiles/GridIndex.h"

namespace kor {

std::string GridIndex::ToString() const { return "(" + std::to_string(u) + "," + std::to_string(v) + ")"; }

}  // namespace kor
