// A road agent on rivers: the cars' lanes, hidden while it passes under a bridge (a crossing cell).
#pragma once

#include "islands/agents/BoatPath.h"
#include "islands/agents/RoadAgent.h"
#include "islands/roads/Road.h"

namespace kor {

class Boat : public RoadAgent {
protected:
    RoadAgentPath CreatePath(Direction originDirection, Direction targetDirection,
                             GridIndex originIndex) const override {
        return RoadAgentPath(BoatPath::SharedTables(), originDirection, targetDirection, originIndex);
    }

protected:
    bool VisibleOnRoad(const Road* road) const override { return road == nullptr || road->IsNormalRoad(); }
};

}  // namespace kor
