/*
 * Passes both bounds unchanged to the engine generator; holds no state.
 */
#include "foundation/utilities/Random.h"

#include "engine/platform/Random.h"

namespace kor {

int Random::Range(int min, int maxExclusive) { return engine::Random::Range(min, maxExclusive); }

}  // namespace kor
