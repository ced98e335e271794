// Cultures: number formats of the invariant culture ('.' decimal point) and the device's current
// culture, and the locale data of a named culture that ICU provides (month names of its calendar,
// short time pattern, date formatting, casing rules).
// Game data (configuration, saves, server texts) is read in the invariant format; only texts shown
// to the player or values the platform hands over in the device's format use the current culture.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NumberFormatInfo {
    char DecimalSeparator = '.';
    char GroupSeparator = ',';
    char NegativeSign = '-';
    // Grouping of the integer digits (0: none).
    int GroupSize = 3;
    // The sign written after the number ("1,234-") instead of before it.
    bool NegativeSignAfter = false;
};

// A calendar-free moment as its fields (Gregorian proleptic calendar, no time zone): what a date text
// is made from. The culture shows it in its own calendar.
struct DateFields {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

class CultureInfo {
public:
    CultureInfo(std::string name, NumberFormatInfo numberFormat);

    const std::string& Name() const { return _name; }
    const NumberFormatInfo& NumberFormat() const { return _numberFormat; }

    // An invariant number text ("-1234.5", digits, an optional '.' and fraction) in this culture's
    // separators and negative form; `grouped` groups the integer digits. Digits stay 0-9.
    std::string FormatNumber(std::string_view invariant, bool grouped) const;

    // ---- Locale data (ICU; the invariant culture answers as English of the United States)
    // The twelve full month names of the culture's calendar (the Persian solar calendar for fa-IR).
    std::vector<std::string> MonthNames() const;
    // The pattern of a short time ("h:mm a", "HH:mm"), in ICU's pattern letters.
    std::string ShortTimePattern() const;
    // The moment in the culture's calendar by an ICU pattern ("dd MMMM yyyy H:mm"); "t" stands for
    // the short time pattern. Digits are always 0-9. An invalid pattern gives the empty text.
    std::string FormatDate(const DateFields& moment, std::string_view pattern) const;
    // Upper and lower case by the culture's rules (UTF-8 in and out).
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    // The first character upper-cased by the culture's rules, the rest unchanged.
    std::string ToUpperFirst(std::string_view text) const;

    static const CultureInfo& Invariant();
    // The device's culture; tests switch it with SetCurrent to run the same code under other formats.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);
    // A few cultures by name ("en-US", "de-DE", "fr-FR", "fa-IR", "zh-CN"); unknown names give the
    // invariant one. Persian writes "/" between the integer and the fraction and the minus sign after
    // the number.
    static CultureInfo ByName(std::string_view name);

private:
    std::string _name;
    NumberFormatInfo _numberFormat;
};

// Numbers in the invariant format ('.' decimal point, no grouping), whatever the C locale says.
// Parsing takes the whole text (an optional leading '+' or '-', digits, fraction, exponent);
// anything else, an empty text or an out-of-range value gives nullopt.
std::optional<double> ParseInvariantDouble(std::string_view text);
std::optional<float> ParseInvariantFloat(std::string_view text);
// The shortest text that reads back to the same value ("0.1", "1e+30", "-2.5").
std::string FormatInvariant(double value);
std::string FormatInvariant(float value);

}  // namespace engine
