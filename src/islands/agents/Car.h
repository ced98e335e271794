// A road agent on roads: drives the cars' lanes.
#pragma once

#include <memory>

#include "islands/agents/CarPath.h"
#include "islands/agents/RoadAgent.h"
#include "islands/roads/Road.h"

namespace kor {

class Car : public RoadAgent {
protected:
    std::unique_ptr<RoadAgentPath> CreatePath(Direction originDirection, Direction targetDirection,
                                              GridIndex originIndex) const override {
        return std::make_unique<RoadAgentPath>(CarPath::SharedTables(), originDirection, targetDirection, originIndex);
    }
};

}  // namespace kor
