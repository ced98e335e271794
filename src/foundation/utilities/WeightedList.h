// A list of items with non-negative weights from which an item is drawn at random with probability
// proportional to its weight (an island's weather is chosen this way).
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/platform/Random.h"
#include "foundation/utilities/KorUtilities.h"

namespace kor {

// `RandomSource` is the generator the draws come from: a type with a static `Range(float, float)`
// that includes both bounds. The game uses the engine's shared generator; tests script the draws.
template <class T, class RandomSource = engine::Random>
class WeightedList {
public:
    WeightedList() = default;

    std::size_t Count() const { return _items.size(); }

    // Appends the item; a negative weight counts as 0.
    void Add(T item, float weight) {
        const float previous = _rollWeights.empty() ? 0.0f : _rollWeights.back();
        _items.push_back(std::move(item));
        _rollWeights.push_back(previous + std::max(weight, 0.0f));
    }

    // Removes the first item equal to `item` and its weight; false when there is none.
    bool Remove(const T& item) {
        auto found = std::find(_items.begin(), _items.end(), item);
        if (found == _items.end()) return false;
        const auto index = static_cast<std::size_t>(found - _items.begin());
        const float weight = _rollWeights[index] - (index == 0 ? 0.0f : _rollWeights[index - 1]);
        for (std::size_t i = index + 1; i < _rollWeights.size(); ++i) _rollWeights[i] -= weight;
        _items.erase(found);
        _rollWeights.erase(_rollWeights.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }

    // Draws r in [0, total] and returns the first item whose running total is above r or about
    // equal to it, so ties go to the earlier item and a weight-0 item after another is never drawn.
    // The default value when empty, without drawing.
    T PickRandom() const {
        if (_items.empty()) return T{};
        const float r = RandomSource::Range(0.0f, _rollWeights.back());
        for (std::size_t i = 0; i < _items.size(); ++i) {
            const float t = _rollWeights[i];
            if (r < t || detail::Approximately(r, t)) return _items[i];
        }
        return T{};
    }

    void Clear() {
        _items.clear();
        _rollWeights.clear();
    }

private:
    std::vector<T> _items;
    std::vector<float> _rollWeights;  // running totals, never decreasing; the last is the total weight
};

}  // namespace kor
