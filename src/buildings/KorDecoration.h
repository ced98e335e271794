// A small building that fills space and brings happiness (fountains, statues, trees).
#pragma once

#include "buildings/KorBuilding.h"

namespace kor {

class KorDecoration : public KorBuilding {
public:
    StatisticsBuildingKind StatisticsKind() const override { return StatisticsBuildingKind::Decoration; }
};

}  // namespace kor
