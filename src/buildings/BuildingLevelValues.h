// What a building reads of its per-level configuration lists, and how a landmark boost raises a
// counted value. Shared by every building kind, so a short list or a boost behaves the same in all.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace kor {

// The entry of `level` in a per-level list. A list that does not reach the level is a configuration
// fault: it is logged and the last entry serves (the first for a negative level), so a running
// routine never throws over it. An empty list logs and gives the value type's empty value.
template <class T>
const T& EntryForLevel(const std::vector<T>& list, std::int32_t level, std::string_view listName,
                       std::string_view buildingKey) {
    if (level >= 0 && static_cast<std::size_t>(level) < list.size()) return list[static_cast<std::size_t>(level)];
    engine::Log::Error("The list '" + std::string(listName) + "' of '" + std::string(buildingKey) + "' has " +
                       std::to_string(list.size()) + " entries and no entry for level " + std::to_string(level));
    static const T empty{};
    if (list.empty()) return empty;
    return level < 0 ? list.front() : list.back();
}

// The next entry minus this one; 0 for a negative level or at the last entry.
inline std::int32_t ExtraForNextLevel(const std::vector<std::int32_t>& list, std::int32_t level) {
    if (level < 0 || static_cast<std::size_t>(level) + 1 >= list.size()) return 0;
    return list[static_cast<std::size_t>(level) + 1] - list[static_cast<std::size_t>(level)];
}

// A value raised by a boost: value + ceil(value x percent / 100), in single precision (the integer
// product taken to a float, divided by 100 and rounded up), as every boosted count is computed.
// 5 at 30 % gives 7, 10 at 25 % gives 13, 1 at 1 % gives 2.
inline std::int32_t BoostedValue(std::int32_t value, std::int32_t percent) {
    const float extra = std::ceil(static_cast<float>(value * percent) / 100.0f);
    return value + static_cast<std::int32_t>(extra);
}

}  // namespace kor
