// A road agent on walkways, with the pedestrians' lanes and corners.
#pragma once

#include <memory>

#include "islands/agents/PedestrianPath.h"
#include "islands/agents/RoadAgent.h"
#include "islands/roads/Road.h"

namespace kor {

class Pedestrian : public RoadAgent {
protected:
    std::unique_ptr<RoadAgentPath> CreatePath(Direction originDirection, Direction targetDirection,
                                              GridIndex originIndex) const override {
        return std::make_unique<RoadAgentPath>(PedestrianPath::SharedTables(), originDirection, targetDirection, originIndex);
    }
};

}  // namespace kor
