// Helpers on vectors and lists: rounding coordinates down to decimals, and a random element.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Random.h"
#include "presentation/splines/MathUtils.h"

namespace kor::Splines::Extensions {

inline engine::Vector2 Floor(engine::Vector2 v, float pow10) {
    return {MathUtils::Floor(v.x, pow10), MathUtils::Floor(v.y, pow10)};
}
inline engine::Vector2 Floor(engine::Vector2 v, int digits) { return Floor(v, MathUtils::Pow10(digits)); }
inline engine::Vector3 Floor(engine::Vector3 v, float pow10) {
    return {MathUtils::Floor(v.x, pow10), MathUtils::Floor(v.y, pow10), MathUtils::Floor(v.z, pow10)};
}
inline engine::Vector3 Floor(engine::Vector3 v, int digits) { return Floor(v, MathUtils::Pow10(digits)); }

// Floors every element in place, in index order, calling `elementCallback` (when given) with each
// index right after its element.
template <class V>
void Floor(std::vector<V>& list, int digits, const std::function<void(int)>& elementCallback = {}) {
    const float pow10 = MathUtils::Pow10(digits);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = Floor(list[i], pow10);
        if (elementCallback) elementCallback(static_cast<int>(i));
    }
}

// A uniformly chosen element; none for an empty list.
template <class T>
std::optional<T> PickRandom(const std::vector<T>& list) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace kor::Splines::Extensions
