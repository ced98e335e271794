// The configuration text comes with the game but its overrides come from a server, and the same
// parser and typed reads serve both: whatever the text, parsing never fails, every entry comes out
// trimmed and findable, printing the entries and parsing them again gives the same entries in the
// same order, the property index covers exactly the keys with a base key, and the typed reads of a
// property object give a value or their default (with a logged error) - never a crash.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "foundation/values/Decimal.h"
#include "foundation/config/BaseProperties.h"
#include "foundation/config/OrderedStringDictionary.h"
#include "foundation/config/Parser.h"
#include "foundation/config/PropertiesDictionary.h"
#include "foundation/config/TextTrim.h"
#include "fuzz/FuzzFailure.h"
#include "fuzz/FuzzTarget.h"

namespace kor::fuzz {

namespace {

// Each rejected read of a property object (and each skipped pair of a key-value list) logs an error
// with a stack trace, which is slow: an input makes one of each. The other reads and the parsers
// themselves run on the first keys of the text.
constexpr std::size_t ParsedKeysPerInput = 8;

using Entries = std::vector<OrderedStringDictionary::Entry>;

Entries EntriesOf(const OrderedStringDictionary& dictionary) {
    Entries entries;
    dictionary.ForEach([&](const OrderedStringDictionary::Entry& entry) { entries.push_back(entry); });
    return entries;
}

// The value of the text as T, or nothing when the parser rejects it (without an exception).
template <class T>
std::optional<T> TryParse(std::string_view text) {
    return BaseProperties::TryParse<T>(text);
}

// The value of the text as T from the throwing parser, or nothing when it rejects it in its
// documented way.
template <class T>
std::optional<T> ParseOrNothing(std::string_view text) {
    try {
        return BaseProperties::Parse<T>(text);
    } catch (const FuzzFailure&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The two entries of each reader accept the same texts with the same values.
template <class T>
void CheckAgreement(std::string_view text) {
    const std::optional<T> quiet = TryParse<T>(text);
    const std::optional<T> thrown = ParseOrNothing<T>(text);
    Require(quiet.has_value() == thrown.has_value(), "TryParse and Parse disagree on whether a text parses");
    if (quiet) Require(*quiet == *thrown, "TryParse and Parse give different values");
}

// Exceptions make the throwing parsers slow: they are compared with the quiet ones on one key
// per input.
void CheckParsersAgree(std::string_view text) {
    CheckAgreement<bool>(text);
    CheckAgreement<std::int32_t>(text);
    CheckAgreement<std::int64_t>(text);
    CheckAgreement<Decimal>(text);
    CheckAgreement<std::vector<std::int32_t>>(text);
    CheckAgreement<std::vector<std::string>>(text);
    CheckAgreement<std::vector<std::vector<std::int32_t>>>(text);
    // Floating-point values are compared as bits: a NaN text gives a NaN either way.
    const std::optional<double> quiet = TryParse<double>(text);
    const std::optional<double> thrown = ParseOrNothing<double>(text);
    Require(quiet.has_value() == thrown.has_value() &&
                (!quiet || std::memcmp(&*quiet, &*thrown, sizeof(double)) == 0),
            "TryParse and Parse disagree on a Double");
}

void CheckEntries(const OrderedStringDictionary& parsed, const Entries& entries) {
    Require(parsed.Count() == entries.size(), "the entry count differs from the enumerated entries");
    for (const auto& entry : entries) {
        Require(entry.Key == TrimWhiteSpace(entry.Key), "a key kept white space at an end");
        Require(entry.Value == TrimWhiteSpace(entry.Value), "a value kept white space at an end");
        Require(entry.Key.find('\n') == std::string_view::npos && entry.Value.find('\n') == std::string_view::npos,
                "an entry runs over a line end");
        Require(entry.Key.find('=') == std::string_view::npos, "a key holds '='");
        const std::string_view* found = parsed.Find(entry.Key);
        Require(found != nullptr && *found == entry.Value, "an enumerated key is not found with its value");
    }
}

void CheckReprint(const Entries& entries) {
    // A leading blank keeps a key that starts with '#' from turning the line into a comment.
    std::string printed;
    for (const auto& entry : entries) {
        printed += ' ';
        printed += entry.Key;
        printed += " = ";
        printed += entry.Value;
        printed += '\n';
    }
    const OrderedStringDictionary reparsed = Parser::ParsePropertyFileFormat(printed);
    const Entries again = EntriesOf(reparsed);  // views into `reparsed`
    Require(again.size() == entries.size(), "the printed entries parse to another count");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Require(again[i].Key == entries[i].Key && again[i].Value == entries[i].Value,
                "the printed entries parse to other entries or another order");
    }
}

void CheckIndex(const PropertiesDictionary& properties, const Entries& entries) {
    std::size_t indexed = 0;
    for (const std::string& baseKey : properties.BaseKeys()) {
        Require(properties.HasBaseKey(baseKey), "a listed base key is not known");
        for (std::string_view fullKey : properties.FullKeysOf(baseKey)) {
            ++indexed;
            Require(fullKey.size() > baseKey.size() && fullKey.substr(0, baseKey.size()) == baseKey &&
                        fullKey[baseKey.size()] == PropertiesDictionary::BaseKeySeparator &&
                        fullKey.find(PropertiesDictionary::BaseKeySeparator) == baseKey.size(),
                    "an indexed key does not start with its base key and the first '.'");
            std::string_view value;
            Require(properties.TryGetValue(fullKey, value), "an indexed key has no value");
            Require(properties.HasKey(baseKey, fullKey.substr(baseKey.size() + 1)), "an indexed key is not found by parts");
        }
    }
    std::size_t withBaseKey = 0;
    for (const auto& entry : entries)
        if (entry.Key.find(PropertiesDictionary::BaseKeySeparator) != std::string_view::npos) ++withBaseKey;
    Require(indexed == withBaseKey, "the index does not cover exactly the keys with a base key");
}

// Readers that agree on what they accept must agree on the value.
void CheckTypedParsers(std::string_view text) {
    std::optional<std::int32_t> asInt = TryParse<std::int32_t>(text);
    std::optional<std::int64_t> asLong = TryParse<std::int64_t>(text);
    if (asInt) Require(asLong && *asLong == *asInt, "an Int32 text reads as another Int64");

    std::optional<std::vector<std::string>> strings = TryParse<std::vector<std::string>>(text);
    std::optional<std::vector<std::int32_t>> ints = TryParse<std::vector<std::int32_t>>(text);
    if (ints) Require(strings && strings->size() == ints->size(), "an Int32 list has another length as a String list");

    (void)TryParse<bool>(text);
    (void)TryParse<float>(text);
    (void)TryParse<double>(text);
    (void)TryParse<Decimal>(text);
    (void)TryParse<std::vector<std::int64_t>>(text);
    (void)TryParse<std::vector<float>>(text);
    (void)TryParse<std::vector<double>>(text);
    (void)TryParse<std::vector<Decimal>>(text);
    (void)TryParse<std::vector<std::vector<std::int32_t>>>(text);
    (void)TryParse<std::vector<std::vector<std::string>>>(text);
    (void)TryParse<Currency>(text);
    (void)TryParse<Currencies>(text);
    (void)TryParse<std::vector<Currency>>(text);
    (void)TryParse<std::vector<Currencies>>(text);
}

// A property object's typed read gives what the type's parser gives, or the default (logged) when
// the parser rejects the text; `failedReads` is how many rejected reads may still be made.
template <class T>
void CheckRead(BaseProperties& object, std::string_view key, std::string_view text, const T& defaultValue,
               std::size_t& failedReads) {
    if (std::optional<T> parsed = TryParse<T>(text)) {
        Require(object.GetProperty<T>(key, defaultValue) == *parsed, "a typed read differs from its parser");
        Require(object.GetProperty<T>(key, defaultValue) == *parsed, "a repeated typed read differs from the first");
    } else if (failedReads > 0) {
        --failedReads;
        Require(object.GetProperty<T>(key, defaultValue) == defaultValue, "a rejected read did not give the default");
    }
}

// The reads a property object makes in its constructor, on the first keys of the text.
void ReadProperties(const PropertiesDictionary& properties) {
    std::size_t failedReads = 1;
    std::size_t keyValueReads = 1;
    std::size_t parsed = ParsedKeysPerInput;
    bool compared = false;
    for (const std::string& baseKey : properties.BaseKeys()) {
        BaseProperties object(properties, baseKey);
        for (std::string_view fullKey : properties.FullKeysOf(baseKey)) {
            if (parsed == 0) return;
            --parsed;
            const std::string_view key = fullKey.substr(baseKey.size() + 1);
            Require(object.HasProperty(key), "a property object does not have its own key");
            const std::string text(properties.GetValue(fullKey));
            Require(object.GetProperty<std::string>(key, std::string()) == text, "a String read changed the text");
            CheckRead<std::int32_t>(object, key, text, -1, failedReads);
            CheckRead<Decimal>(object, key, text, Decimal::MinusOne, failedReads);
            CheckRead<std::vector<std::int32_t>>(object, key, text, {}, failedReads);
            CheckRead<Currencies>(object, key, text, Currencies(), failedReads);
            CheckTypedParsers(text);
            if (!compared) {
                compared = true;
                CheckParsersAgree(text);
            }
            if (keyValueReads > 0) {
                // Key-value lists log each pair they skip: one list per input.
                if (std::optional<std::vector<std::string>> list = TryParse<std::vector<std::string>>(text)) {
                    --keyValueReads;
                    const auto pairs = BaseProperties::ParseKeyValue<Decimal>(
                        *list, [](std::string_view piece, Decimal& value) { return Decimal::TryParse(piece, value); });
                    Require(pairs.size() <= list->size() / 2, "a key-value list gave more pairs than it holds");
                }
            }
        }
    }
}

}  // namespace

void RunConfigurationParser(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    OrderedStringDictionary parsed = Parser::ParsePropertyFileFormat(text);
    const Entries entries = EntriesOf(parsed);
    CheckEntries(parsed, entries);
    CheckReprint(entries);

    PropertiesDictionary properties(std::move(parsed));
    CheckIndex(properties, entries);
    ReadProperties(properties);
}

}  // namespace kor::fuzz
