// A building that brings its island happiness only (parks, schools, ...).
#pragma once

#include "buildings/KorBuilding.h"

namespace kor {

class KorCommunityBuilding : public KorBuilding {};

}  // namespace kor
