// A building that brings its island happiness only (parks, schools, ...).
#pragma once

#include "buildings/KorBuilding.h"

namespace kor {

class KorCommunityBuilding : public KorBuilding {
public:
    StatisticsBuildingKind StatisticsKind() const override { return StatisticsBuildingKind::Community; }
};

}  // namespace kor
