// A road agent on roads: drives the cars' lanes.
#pragma once

#include "islands/agents/CarPath.h"
#include "islands/agents/RoadAgent.h"
#include "islands/roads/Road.h"

namespace kor {

class Car : public RoadAgent {
protected:
    RoadAgentPath CreatePath(Direction originDirection, Direction targetDirection,
                             GridIndex originIndex) const override {
        return RoadAgentPath(CarPath::SharedTables(), originDirection, targetDirection, originIndex);
    }
};

}  // namespace kor
