// Generic operations on fixed-size arrays (std::array, std::vector used as an array, spans).
// Random picks draw an index from `RandomSource` (static Range(int, int), upper bound excluded):
// the engine's shared generator unless a test scripts the draws.
#pragma once

#include <cstddef>
#include <ranges>
#include <type_traits>
#include <vector>

#include "engine/platform/Random.h"

namespace kor {

class ArrayExtensions {
public:
    ArrayExtensions() = delete;

    // True at the first element, from index 0, for which the predicate holds.
    template <std::ranges::random_access_range Array, class Predicate>
    static bool Any(const Array& array, Predicate predicate) {
        for (const auto& element : array) {
            if (predicate(element)) return true;
        }
        return false;
    }

    // The first element, from index 0, for which the predicate holds; the default when none does.
    template <std::ranges::random_access_range Array, class Predicate>
    static std::ranges::range_value_t<Array> Find(const Array& array, Predicate predicate) {
        for (const auto& element : array) {
            if (predicate(element)) return element;
        }
        return {};
    }

    // The element at a random index; the default for an empty array, drawing nothing.
    template <class RandomSource = engine::Random, std::ranges::random_access_range Array>
    static std::ranges::range_value_t<Array> PickRandom(const Array& array) {
        const auto size = std::ranges::size(array);
        if (size == 0) return {};
        const int index = RandomSource::Range(0, static_cast<int>(size));
        return std::ranges::begin(array)[index];
    }

    // A new array of the same length holding the selector applied to each element.
    template <std::ranges::random_access_range Array, class Selector>
    static auto Select(const Array& source, Selector selector) {
        using Result = std::decay_t<std::invoke_result_t<Selector&, const std::ranges::range_value_t<Array>&>>;
        std::vector<Result> result;
        result.reserve(std::ranges::size(source));
        for (const auto& element : source) result.push_back(selector(element));
        return result;
    }

    template <std::ranges::random_access_range Array>
    static std::vector<std::ranges::range_value_t<Array>> ToList(const Array& array) {
        return {std::ranges::begin(array), std::ranges::end(array)};
    }
};

}  // namespace kor
