// The island's build and move mode. What it announces so far (BuilderBase): every tile it puts on
// the grid, with whether the building is newly acquired (true) or moved or placed again (false).
#pragma once

#include "islands/BuilderBase.h"

namespace kor {

class Builder : public BuilderBase {};

}  // namespace kor
