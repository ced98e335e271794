// Generic operations on dictionaries (std::map, std::unordered_map and alike), in their
// enumeration order.
#pragma once

#include <vector>

namespace kor {

class DictionaryExtensions {
public:
    DictionaryExtensions() = delete;

    // How many entries the predicate (key, value) holds for; every entry is tested.
    template <class Dictionary, class Predicate>
    static int Count(const Dictionary& dictionary, Predicate predicate) {
        int count = 0;
        for (const auto& [key, value] : dictionary) {
            if (predicate(key, value)) ++count;
        }
        return count;
    }

    // Removes every entry the predicate (key, value) holds for and returns the same dictionary.
    // The keys are collected first, so the predicate sees the dictionary unchanged.
    template <class Dictionary, class Predicate>
    static Dictionary& RemoveAll(Dictionary& dictionary, Predicate predicate) {
        std::vector<typename Dictionary::key_type> keys;
        keys.reserve(dictionary.size());
        for (const auto& [key, value] : dictionary) {
            if (predicate(key, value)) keys.push_back(key);
        }
        for (const auto& key : keys) dictionary.erase(key);
        return dictionary;
    }

    // The key of the first entry, in enumeration order, whose value equals `value`; false and the
    // default key when there is none.
    template <class Dictionary>
    static bool TryGetKey(const Dictionary& dictionary, const typename Dictionary::mapped_type& value,
                          typename Dictionary::key_type& key) {
        for (const auto& [entryKey, entryValue] : dictionary) {
            if (entryValue == value) {
                key = entryKey;
                return true;
            }
        }
        key = typename Dictionary::key_type{};
        return false;
    }
};

}  // namespace kor
