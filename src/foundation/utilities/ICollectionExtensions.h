// Generic operations on any collection that can be enumerated.
#pragma once

#include <ranges>
#include <vector>

namespace kor {

class ICollectionExtensions {
public:
    ICollectionExtensions() = delete;

    // A copy of the items in the collection's enumeration order.
    template <std::ranges::input_range Collection>
    static std::vector<std::ranges::range_value_t<Collection>> ToList(const Collection& collection) {
        std::vector<std::ranges::range_value_t<Collection>> list;
        if constexpr (std::ranges::sized_range<const Collection&>) list.reserve(std::ranges::size(collection));
        for (const auto& item : collection) list.push_back(item);
        return list;
    }
};

}  // namespace kor
