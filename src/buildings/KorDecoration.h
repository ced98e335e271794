// A small building that fills space and brings happiness (fountains, statues, trees); it carries no
// upgrade sign.
#pragma once

#include "buildings/KorBuilding.h"

namespace kor {

class KorDecoration : public KorBuilding {
public:
    StatisticsBuildingKind StatisticsKind() const override { return StatisticsBuildingKind::Decoration; }
    bool CanShowUpgradeSign() const override { return false; }
};

}  // namespace kor
