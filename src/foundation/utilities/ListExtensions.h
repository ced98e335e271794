// Generic operations on lists. Lists are read through their index and count, so any indexable list
// serves; Concat, Shuffle and Where change the (growable) list they are given, in place, and return
// that same list so that calls chain. Random choices draw from `RandomSource` (static
// Range(int, int), upper bound excluded): the engine's shared generator unless a test scripts it.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"
#include "foundation/values/Decimal.h"

namespace kor {

class ListExtensions {
public:
    ListExtensions() = delete;

    template <class List, class Predicate>
    static bool Any(const List& list, Predicate predicate) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (predicate(list[i])) return true;
        }
        return false;
    }

    // Appends the items of `second`, in order, to `first` and returns `first`; `second` is unchanged
    // (also when it is `first` itself: its items are appended once).
    template <class List, class Other>
    static List& Concat(List& first, const Other& second) {
        const std::size_t count = second.size();
        first.reserve(first.size() + count);
        for (std::size_t i = 0; i < count; ++i) first.push_back(second[i]);
        return first;
    }

    // A new list of the converted items, with room for all of them reserved at once.
    template <class List, class Converter>
    static auto ConvertAll(const List& list, Converter converter) {
        using Result = std::decay_t<std::invoke_result_t<Converter&, const typename List::value_type&>>;
        std::vector<Result> result;
        result.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) result.push_back(converter(list[i]));
        return result;
    }

    // How many items the predicate holds for; every item is tested.
    template <class List, class Predicate>
    static int Count(const List& list, Predicate predicate) {
        int count = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (predicate(list[i])) ++count;
        }
        return count;
    }

    // Item 0; the default for an empty list.
    template <class List>
    static typename List::value_type First(const List& list) {
        return list.size() == 0 ? typename List::value_type{} : list[0];
    }

    // The first item for which the predicate holds; the default when none does.
    template <class List, class Predicate>
    static typename List::value_type First(const List& list, Predicate predicate) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (predicate(list[i])) return list[i];
        }
        return {};
    }

    // The last item; the default for an empty list.
    template <class List>
    static typename List::value_type Last(const List& list) {
        return list.size() == 0 ? typename List::value_type{} : list[list.size() - 1];
    }

    // The item at a random index; the default for an empty list, drawing nothing.
    template <class RandomSource = engine::Random, class List>
    static typename List::value_type PickRandom(const List& list) {
        if (list.size() == 0) return {};
        return list[static_cast<std::size_t>(RandomSource::Range(0, static_cast<int>(list.size())))];
    }

    // A new list of the selector applied to each item, in order.
    template <class List, class Selector>
    static auto Select(const List& source, Selector selector) {
        return ConvertAll(source, std::move(selector));
    }

    // Fisher-Yates from the end: while n > 1, draw k in [0, n), decrease n, swap items k and n.
    // A list of n items draws exactly n - 1 numbers; 0 or 1 items draw none.
    template <class RandomSource = engine::Random, class List>
    static List& Shuffle(List& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<std::size_t>(RandomSource::Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
        return list;
    }

    // The decimal sum of the selector over the items, from 0 in list order; 0 for an empty list.
    template <class List, class Selector>
    static Decimal Sum(const List& list, Selector selector) {
        Decimal sum = Decimal::Zero;
        for (std::size_t i = 0; i < list.size(); ++i) sum += selector(list[i]);
        return sum;
    }

    template <class List>
    static std::vector<typename List::value_type> ToList(const List& list) {
        std::vector<typename List::value_type> copy;
        copy.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) copy.push_back(list[i]);
        return copy;
    }

    // Removes, in place, every item the predicate is false for, keeping the order of the others, and
    // returns the same list; without a predicate the list is returned unchanged. Walks backwards so
    // the indices still to visit stay valid.
    template <class List>
    static List& Where(List& list, const std::function<bool(const typename List::value_type&)>& predicate) {
        if (!predicate) return list;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!predicate(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return list;
    }
};

}  // namespace kor
