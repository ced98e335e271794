// A road agent on walkways, with the pedestrians' lanes and corners.
#pragma once

#include "islands/agents/PedestrianPath.h"
#include "islands/agents/RoadAgent.h"
#include "islands/roads/Road.h"

namespace kor {

class Pedestrian : public RoadAgent {
protected:
    RoadAgentPath CreatePath(Direction originDirection, Direction targetDirection,
                             GridIndex originIndex) const override {
        return RoadAgentPath(PedestrianPath::SharedTables(), originDirection, targetDirection, originIndex);
    }
};

}  // namespace kor
