/*
 * Turns configuration text into typed values and reports what cannot be turned. For the integer
 * and floating types, Parse and TryParse call the same NumberText reader with the same style, so
 * they accept the same texts; Parse raises a bad result as an exception through CheckNumber, while
 * TryParse just returns false. GetProperty in the header relies on those exceptions: it catches
 * them, logs through LogParseError and hands back the default. List texts are first cut to the
 * part between the brackets and then split into pieces, which the header's templates trim and
 * parse.
 */
#include "foundation/config/BaseProperties.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "foundation/config/NumberText.h"
#include "foundation/config/TextTrim.h"

namespace kor {

namespace detail {

// The demangler allocates its result with malloc, so the deleter has to be std::free and not
// delete. If demangling fails, the raw type name is returned.
std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string_view TrimPiece(std::string_view piece) { return TrimWhiteSpace(piece); }

// Cuts at each single character found in separators, not at separators as a whole, and drops empty
// pieces: "1,,2" cut at ',' gives "1" and "2". The pieces are views, so the memory behind text
// must outlive them.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        // After the last piece end equals the size, so start becomes size + 1 and the loop ends;
        // an empty text takes one round and yields nothing.
        start = end + 1;
    }
    return pieces;
}

}  // namespace detail

namespace {

// Ok passes both tests and returns normally, so a caller reaches its return statement only with a
// value that was really read.
void CheckNumber(NumberParseResult result, std::string_view typeName) {
    if (result == NumberParseResult::Format) throw FormatError(std::string(NumberText::FormatMessage));
    if (result == NumberParseResult::Overflow) throw DecimalOverflowError(NumberText::OverflowMessage(typeName));
}

}  // namespace

bool PropertyType<bool>::Parse(std::string_view text) {
    std::string lower(TrimWhiteSpace(text));
    // Only ASCII letters are folded, so the outcome does not depend on the locale.
    for (auto& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw FormatError("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

std::int32_t PropertyType<std::int32_t>::Parse(std::string_view text) {
    std::int32_t value = 0;
    CheckNumber(NumberText::ParseInt32(text, NumberStyle::ConfigInteger(), value), "Int32");
    return value;
}

std::int64_t PropertyType<std::int64_t>::Parse(std::string_view text) {
    std::int64_t value = 0;
    CheckNumber(NumberText::ParseInt64(text, NumberStyle::ConfigInteger(), value), "Int64");
    return value;
}

// The type name passed on must be one that OverflowMessage knows, since any other name gets the
// text for Double.
float PropertyType<float>::Parse(std::string_view text) {
    float value = 0;
    CheckNumber(NumberText::ParseFloat(text, NumberStyle::ConfigReal(), value), "Single");
    return value;
}

double PropertyType<double>::Parse(std::string_view text) {
    double value = 0;
    CheckNumber(NumberText::ParseDouble(text, NumberStyle::ConfigReal(), value), "Double");
    return value;
}

// Compares in place instead of building a lower-case copy as Parse does: an allocation that threw
// inside a noexcept function would end the program. When neither word matches, value is left
// alone.
bool PropertyType<bool>::TryParse(std::string_view text, bool& value) noexcept {
    const std::string_view trimmed = TrimWhiteSpace(text);
    auto is = [trimmed](std::string_view word) {
        if (trimmed.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = trimmed[i] >= 'A' && trimmed[i] <= 'Z' ? static_cast<char>(trimmed[i] - 'A' + 'a') : trimmed[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (is("true")) value = true;
    else if (is("false")) value = false;
    else return false;
    return true;
}

// ParseInt32 writes value only on Ok, so a failed attempt leaves the caller's value as it was.
bool PropertyType<std::int32_t>::TryParse(std::string_view text, std::int32_t& value) noexcept {
    return NumberText::ParseInt32(text, NumberStyle::ConfigInteger(), value) == NumberParseResult::Ok;
}

bool PropertyType<std::int64_t>::TryParse(std::string_view text, std::int64_t& value) noexcept {
    return NumberText::ParseInt64(text, NumberStyle::ConfigInteger(), value) == NumberParseResult::Ok;
}

bool PropertyType<float>::TryParse(std::string_view text, float& value) noexcept {
    return NumberText::ParseFloat(text, NumberStyle::ConfigReal(), value) == NumberParseResult::Ok;
}

bool PropertyType<double>::TryParse(std::string_view text, double& value) noexcept {
    return NumberText::ParseDouble(text, NumberStyle::ConfigReal(), value) == NumberParseResult::Ok;
}

bool PropertyType<Decimal>::TryParse(std::string_view text, Decimal& value) noexcept {
    return Decimal::TryParse(text, value);
}

// Takes the first '[' and the first ']' and ignores what lies outside them: "x[1,2]y" gives "1,2",
// and "[]" succeeds with an empty interior. A missing bracket or "][" fails and leaves interior
// unchanged. The result is a view into valueString.
bool ListInterior(std::string_view valueString, std::string_view& interior) noexcept {
    const std::size_t a = valueString.find('[');
    const std::size_t b = valueString.find(']');
    if (a == std::string_view::npos || b == std::string_view::npos || b == 0 || a >= b) return false;
    interior = valueString.substr(a + 1, b - a - 1);
    return true;
}

Decimal PropertyType<Decimal>::Parse(std::string_view text) {
    // The decimal reader's own number style is the configuration's: invariant, signs on either
    // side, ',' groups, no exponent.
    return Decimal::Parse(text);
}

std::vector<std::string> ParseListPieces(std::string_view valueString, std::string_view separators,
                                         std::string_view failure) {
    std::size_t a = valueString.find('[');
    std::size_t b = valueString.find(']');
    if (a == std::string_view::npos || b == std::string_view::npos || b == 0 || a >= b)
        throw PropertyParseError(std::string(failure));
    std::vector<std::string> pieces;
    // Each piece is copied into its own string, so the returned list does not depend on
    // valueString staying alive.
    for (std::string_view piece : detail::SplitNonEmpty(valueString.substr(a + 1, b - a - 1), separators))
        pieces.emplace_back(piece);
    return pieces;
}

BaseProperties::BaseProperties(const PropertiesDictionary& propsDict, std::string baseKey)
    : _propsDict(&propsDict), _baseKey(std::move(baseKey)) {
    // GetProperty uses _propsDict, _cache and _baseKey, which are all built by the time the body
    // runs.
    _type = GetProperty<std::string>(TypeKey, std::string(), true);
}

bool BaseProperties::HasProperty(std::string_view key) const { return _propsDict->HasKey(_baseKey, key); }

void BaseProperties::LogParseError(std::string_view fullKey, std::string_view text, std::string_view typeName,
                                   std::string_view description) {
    engine::Log::Error("Failed to parse property '" + std::string(fullKey) + " = " + std::string(text) + "' as " +
                       std::string(typeName) + " : " + std::string(description));
}

void BaseProperties::LogKeyValueOddCount() {
    engine::Log::Error("Cannot parse to Key-Value as the list contains an uneven amount of elements.");
}

void BaseProperties::LogKeyValueUnparsable(std::string_view text, std::string_view typeName) {
    engine::Log::Error("Cannot parse value '" + std::string(text) + "' to '" + std::string(typeName) + "'");
}

// In ParseKeyValue the repeated key keeps the place of its first occurrence; only the value is
// replaced.
void BaseProperties::LogKeyValueRepeated(std::string_view key) {
    engine::Log::Error("Key '" + std::string(key) + "' occurs more than once in a key-value list; the last value is used.");
}

}  // namespace kor
