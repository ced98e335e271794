#include "islands/agents/BoatPath.h"

#include "islands/agents/CarPath.h"

namespace kor {

// Boats keep the cars' lanes and curves: a copy of the cars' tables of their own, made once.
const RoadAgentPath::Tables& BoatPath::SharedTables() {
    static const RoadAgentPath::Tables tables = CarPath::SharedTables();
    return tables;
}

}  // namespace kor
