/*
 * Formats and parses numbers with plain string work and asks ICU for what depends on a language. A
 * CultureInfo holds just a name and its number format; the ICU methods build their locale from the
 * name through IcuLocale on each call, and text passes to ICU and back as UTF-8. The current
 * culture is one static object, read and replaced under a mutex. The free functions at the end
 * rest on charconv and never look at the current culture.
 */
#include "engine/platform/Culture.h"

#include <unicode/calendar.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Created on first use, so a static initialiser in another source file can already ask for the
// current culture.
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}

CultureInfo& CurrentStorage() {
    static CultureInfo current = CultureInfo::Invariant();
    return current;
}

}  // namespace

CultureInfo::CultureInfo(std::string name, NumberFormatInfo numberFormat)
    : _name(std::move(name)), _numberFormat(numberFormat) {}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant("", NumberFormatInfo{});
    return invariant;
}

const CultureInfo& CultureInfo::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentStorage();
}

// Assigns into the one stored object, so a reference taken from Current earlier shows the new
// culture too.
void CultureInfo::SetCurrent(const CultureInfo& culture) {
    std::lock_guard lock(CurrentMutex());
    CurrentStorage() = culture;
}

CultureInfo CultureInfo::ByName(std::string_view name) {
    if (name == "en-US" || name == "zh-CN") return CultureInfo(std::string(name), NumberFormatInfo{'.', ',', '-'});
    if (name == "de-DE") return CultureInfo(std::string(name), NumberFormatInfo{',', '.', '-'});
    if (name == "fr-FR") return CultureInfo(std::string(name), NumberFormatInfo{',', ' ', '-'});
    // With this format "-1234.5" grouped becomes "1,234/5-".
    if (name == "fa-IR") return CultureInfo(std::string(name), NumberFormatInfo{'/', ',', '-', 3, true});
    // The result carries the empty name, not the one asked for, so its ICU methods answer in
    // English.
    return Invariant();
}

std::string CultureInfo::FormatNumber(std::string_view invariant, bool grouped) const {
    const bool negative = !invariant.empty() && invariant.front() == '-';
    if (negative) invariant.remove_prefix(1);
    const std::size_t point = invariant.find('.');
    // Without a point, find gives npos and substr then takes the whole text as the integer part.
    const std::string_view integer = invariant.substr(0, point);
    std::string text;
    text.reserve(invariant.size() + invariant.size() / 3 + 2);
    const int group = grouped ? _numberFormat.GroupSize : 0;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // Groups are counted from the right by the digits still to come: "1234567" gets a
        // separator before index 1 (6 left) and index 4 (3 left), giving "1,234,567". The test i >
        // 0 keeps "123" from starting with one.
        if (group > 0 && i > 0 && (integer.size() - i) % static_cast<std::size_t>(group) == 0)
            text += _numberFormat.GroupSeparator;
        text += integer[i];
    }
    if (point != std::string_view::npos) {
        text += _numberFormat.DecimalSeparator;
        text += invariant.substr(point + 1);
    }
    // "-0" is not a number a player should see.
    if (!negative || text.find_first_not_of("0.,/ ") == std::string::npos) return text;
    return _numberFormat.NegativeSignAfter ? text + _numberFormat.NegativeSign : _numberFormat.NegativeSign + text;
}

namespace {

// ICU's locale for a culture name: the culture's own calendar, Latin digits (the game shows 0-9 in
// every language).
icu::Locale IcuLocale(const std::string& name) {
    // "fa-IR" becomes "fa_IR@numbers=latn"; the empty name of the invariant culture becomes
    // "en_US@numbers=latn".
    std::string id = name.empty() ? std::string("en_US") : name;
    for (char& c : id)
        if (c == '-') c = '_';
    id += "@numbers=latn";
    return icu::Locale::createFromName(id.c_str());
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

std::vector<std::string> CultureInfo::MonthNames() const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = IcuLocale(_name);
    // The symbols of the locale's own calendar: Persian months for fa-IR.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
    if (U_FAILURE(status)) return {};
    icu::DateFormatSymbols symbols(locale, calendar->getType(), status);
    if (U_FAILURE(status)) return {};
    int32_t count = 0;
    const icu::UnicodeString* months =
        symbols.getMonths(count, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    std::vector<std::string> names;
    // Some ICU calendars have a thirteenth month; the limit keeps the list at twelve at most.
    for (int32_t i = 0; i < count && i < 12; ++i) names.push_back(ToUtf8(months[i]));
    return names;
}

std::string CultureInfo::ShortTimePattern() const {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, IcuLocale(_name)));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    // Only SimpleDateFormat can tell its pattern. The cast also gives null when ICU returned no
    // format at all, so both cases end in this fallback.
    if (simple == nullptr) return "HH:mm";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return ToUtf8(pattern);
}

std::string CultureInfo::FormatDate(const DateFields& moment, std::string_view pattern) const {
    // Only a pattern that is exactly "t" is replaced; a "t" within a longer pattern goes to ICU as
    // it is.
    const std::string resolved = pattern == "t" ? ShortTimePattern() : std::string(pattern);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = IcuLocale(_name);
    icu::SimpleDateFormat format(FromUtf8(resolved), locale, status);
    if (U_FAILURE(status)) return {};
    // The fields are shown as they are: no conversion between local and universal time.
    format.adoptTimeZone(icu::TimeZone::createTimeZone("Etc/GMT"));
    // Two calendars take part: this one turns the fields into an instant, and the formatter shows
    // that instant in the locale's own calendar. Both use the same zone, so 14:30 goes in and
    // 14:30 comes out.
    icu::GregorianCalendar gregorian(icu::TimeZone::createTimeZone("Etc/GMT"), status);
    if (U_FAILURE(status)) return {};
    // A new ICU calendar starts at the present time; without clearing, its milliseconds would stay
    // in the result.
    gregorian.clear();
    // Every date is Gregorian, back to the first year (no switch to the Julian calendar).
    gregorian.setGregorianChange(-8.64e15, status);
    // ICU counts months from 0, so January is passed as 0. The calendar is lenient by default: 30
    // February 2023 rolls over to 2 March.
    gregorian.set(moment.Year, moment.Month - 1, moment.Day, moment.Hour, moment.Minute, moment.Second);
    const UDate when = gregorian.getTime(status);
    // ICU calls do nothing once the status holds a failure, so this one check also covers setting
    // the calendar change above.
    if (U_FAILURE(status)) return {};
    icu::UnicodeString text;
    format.format(when, text);
    return ToUtf8(text);
}

std::string CultureInfo::ToUpper(std::string_view text) const { return ToUtf8(FromUtf8(text).toUpper(IcuLocale(_name))); }

std::string CultureInfo::ToLower(std::string_view text) const { return ToUtf8(FromUtf8(text).toLower(IcuLocale(_name))); }

std::string CultureInfo::ToUpperFirst(std::string_view text) const {
    icu::UnicodeString whole = FromUtf8(text);
    if (whole.isEmpty()) return {};
    // Steps over one whole code point, which may be two UTF-16 units, so that a surrogate pair is
    // not cut in half.
    const int32_t firstLength = whole.moveIndex32(0, 1);
    icu::UnicodeString first(whole, 0, firstLength);
    first.toUpper(IcuLocale(_name));
    // The rest is taken by its place in the original text, because upper-casing can lengthen the
    // first character: "ßa" becomes "SSa".
    first.append(whole, firstLength, whole.length() - firstLength);
    return ToUtf8(first);
}

namespace {

// Drops one leading '+' at most: "+5" gives 5, while "+-5" keeps its plus and is rejected, as is a
// lone "+".
template <typename T>
std::optional<T> ParseInvariant(std::string_view text) {
    // from_chars rejects a leading '+', which invariant number texts allow.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "1.5x"
    // is refused only by comparing the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <typename T>
std::string FormatShortest(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero; the length comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

}  // namespace

std::optional<double> ParseInvariantDouble(std::string_view text) { return ParseInvariant<double>(text); }
std::optional<float> ParseInvariantFloat(std::string_view text) { return ParseInvariant<float>(text); }
std::string FormatInvariant(double value) { return FormatShortest(value); }
// The float overload matters: 0.1f gives "0.1" here, but widened to double it would give
// "0.10000000149011612".
std::string FormatInvariant(float value) { return FormatShortest(value); }

}  // namespace engine
