// The waypoint tables of boats: the cars' lanes and curves, on rivers.
#pragma once

#include "islands/agents/RoadAgentPath.h"

namespace kor {

class BoatPath {
public:
    BoatPath() = delete;
    // Built once, on first use.
    static const RoadAgentPath::Tables& SharedTables();
};

}  // namespace kor
