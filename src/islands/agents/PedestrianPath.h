// The waypoint tables of pedestrians: lanes at 0.4 and 0.6, with sharp corners.
#pragma once

#include "islands/agents/RoadAgentPath.h"

namespace kor {

class PedestrianPath {
public:
    PedestrianPath() = delete;
    // Built once, on first use.
    static const RoadAgentPath::Tables& SharedTables();
};

}  // namespace kor
