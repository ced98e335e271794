// The waypoint tables of cars: lanes at 0.4 (heading NE or SE) and 0.8 (SW or NW), with wide curves.
#pragma once

#include "islands/agents/RoadAgentPath.h"

namespace kor {

class CarPath {
public:
    CarPath() = delete;
    // Built once, on first use.
    static const RoadAgentPath::Tables& SharedTables();
};

}  // namespace kor
