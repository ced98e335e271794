// The game tree that the robustness tests save again and again: a counter and a payload that is a
// function of the counter (a few hundred kilobytes, so that a save takes long enough to be
// interrupted). A loaded tree is whole exactly when it equals the tree written for its counter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/values/Decimal.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageList.h"
#include "foundation/storage/StorageValue.h"

namespace kor::robustness {

class CounterTree {
public:
    static constexpr std::string_view CounterKey = "Counter";
    static constexpr std::string_view PayloadKey = "Payload";
    static constexpr std::string_view TotalKey = "Total";

    // Writes the counter's tree into the dictionary (entries always in the same order).
    static void Write(const StorageDictionary& dictionary, std::int64_t counter, int payloadEntries = 2000) {
        dictionary.Set(CounterKey, counter);
        auto payload = std::make_shared<StorageList>();
        payload->reserve(static_cast<std::size_t>(payloadEntries));
        std::uint64_t state = static_cast<std::uint64_t>(counter) * 0x9E3779B97F4A7C15ull + 1;
        for (int i = 0; i < payloadEntries; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            std::string text = std::to_string(counter) + ":" + std::to_string(i) + ":";
            text.append(80, static_cast<char>('a' + (state >> 59) % 26));
            payload->emplace_back(std::move(text));
        }
        dictionary.InternalDictionary()->Set(PayloadKey, StorageValue(std::move(payload)));
        dictionary.Set(TotalKey, Decimal(counter) * Decimal(payloadEntries));
    }

    // The counter of a whole tree, or nothing when the dictionary is not one Write could have made.
    static std::optional<std::int64_t> CounterOf(const StorageDictionary& dictionary, int payloadEntries = 2000) {
        const StorageValue* counter = dictionary.InternalDictionary()->Find(CounterKey);
        if (counter == nullptr || counter->TryGet<std::int64_t>() == nullptr) return std::nullopt;
        StorageDictionary expected;
        Write(expected, *counter->TryGet<std::int64_t>(), payloadEntries);
        if (!(*expected.InternalDictionary() == *dictionary.InternalDictionary())) return std::nullopt;
        return *counter->TryGet<std::int64_t>();
    }
};

}  // namespace kor::robustness
