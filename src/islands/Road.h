// A road tile: a cell of road, path or river, or a crossing of two of them (a bridge, a road over a
// path). Its kind comes with its template and never changes while it stands.
#pragma once

#include <cstdint>

#include "islands/tiles/GridTile.h"
#include "islands/RoadType.h"

namespace kor {

class Road : public GridTile {
public:
    explicit Road(kor::RoadType roadType = kor::RoadType::None) : _roadType(roadType) {}

    kor::RoadType RoadType() const { return _roadType; }

    // Exactly Road, Path or River: a single kind of traffic. The crossings (RoadOverPath,
    // RoadOverWater, PathOverWater), None and Any are not.
    bool IsNormalRoad() const {
        return _roadType == kor::RoadType::Road || _roadType == kor::RoadType::Path ||
               _roadType == kor::RoadType::River;
    }

    // 1 for a normal road, 2 for a crossing.
    std::int32_t StatisticsRoadUnits() const override { return IsNormalRoad() ? 1 : 2; }

private:
    kor::RoadType _roadType;
};

}  // namespace kor
