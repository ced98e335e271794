// The text order of a culture: compares UTF-8 texts as people of that culture sort them (letter case
// and accents after the letters themselves, so "anna" comes before "Bert"), not by character codes.
// A collator is costly to make: one is made per culture and kept, and sorting reuses it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class CultureInfo;

class TextCollator {
public:
    // The culture's collator, made on first use and kept for the process (main thread only).
    static const TextCollator& Of(const CultureInfo& culture);

    explicit TextCollator(const std::string& cultureName);
    ~TextCollator();
    TextCollator(const TextCollator&) = delete;
    TextCollator& operator=(const TextCollator&) = delete;

    // Below 0: a before b; 0: equal in this culture's order; above 0: a after b.
    int Compare(std::string_view a, std::string_view b) const;

private:
    // ICU's collator (its namespace is an alias, so it stays out of this header); none when ICU has
    // none for the culture (then texts compare by their bytes).
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
