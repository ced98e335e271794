/*
 * Turns enumeration values into text and back by scanning a table of names and values. Format
 * tries an exact name, then for flags a greedy split into members, then the plain number. Parse
 * trims the text and lets its first character choose between the number path and the name path;
 * the joined list that Format writes for flags can be read back by it. No state is kept between
 * calls.
 */
#include "foundation/utilities/EnumNames.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace kor::enum_names {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for a negative char, hence the casts to unsigned char.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

const EnumMember* FindByName(std::span<const EnumMember> members, std::string_view name) {
    for (const EnumMember& member : members) {
        if (EqualsIgnoreCase(member.Name, name)) return &member;
    }
    return nullptr;
}

}  // namespace

std::string Format(std::span<const EnumMember> members, bool isFlags, std::int64_t value) {
    // The first match in table order wins when two members share a value.
    for (const EnumMember& member : members) {
        if (member.Value == value) return std::string(member.Name);
    }
    // Zero and negative values without a name of their own skip the split and come out as numbers.
    if (isFlags && value > 0) {
        // Largest members first, each taken when all its bits are still uncovered.
        std::vector<const EnumMember*> byValue;
        for (const EnumMember& member : members) {
            if (member.Value > 0) byValue.push_back(&member);
        }
        std::sort(byValue.begin(), byValue.end(),
                  [](const EnumMember* a, const EnumMember* b) { return a->Value > b->Value; });
        std::int64_t rest = value;
        std::vector<std::string_view> parts;
        for (const EnumMember* member : byValue) {
            // With members 1, 2, 3 and 4, the value 7 takes 4, then 3; 2 and 1 no longer fit in
            // the rest, so overlapping members are not listed twice.
            if ((rest & member->Value) == member->Value) {
                parts.push_back(member->Name);
                rest &= ~member->Value;
            }
        }
        // Bits left over discard the whole split: with members 1 and 2, the value 5 leaves 4 and
        // is written as "5".
        if (rest == 0) {
            std::string text;
            // Parts were gathered from the largest down, so the reverse walk puts the smallest
            // first.
            for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
                if (!text.empty()) text += ", ";
                text += *part;
            }
            return text;
        }
    }
    return std::to_string(value);
}

bool Parse(std::string_view text, std::span<const EnumMember> members, bool isFlags, std::int64_t minimum,
           std::int64_t maximum, std::int64_t& value) {
    value = 0;
    std::string_view trimmed = Trim(text);
    if (trimmed.empty()) return false;

    const char first = trimmed.front();
    if (std::isdigit(static_cast<unsigned char>(first)) || first == '-' || first == '+') {
        std::string_view digits = trimmed;
        // std::from_chars takes a leading minus but no plus, so the plus is removed by hand.
        if (first == '+') digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '+') return false;
        std::int64_t number = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The number must use up the whole text; "12abc" or "1,2" fails instead of giving 12.
        if (error != std::errc{} || end != digits.data() + digits.size()) return false;
        if (number < minimum || number > maximum) return false;
        value = number;
        return true;
    }

    std::int64_t result = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = trimmed.find(',', start);
        std::string_view part = Trim(trimmed.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma != std::string_view::npos && !isFlags) return false;
        const EnumMember* member = FindByName(members, part);
        if (!member) return false;
        result |= member->Value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Stored only after each name was found, so one unknown name in a list leaves the output at 0.
    value = result;
    return true;
}

}  // namespace kor::enum_names
