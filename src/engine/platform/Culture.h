// Number formats: the invariant culture ('.' decimal point) and the device's current culture.
// Game data (configuration, saves, server texts) is read in the invariant format; only texts shown
// to the player or values the platform hands over in the device's format use the current culture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct NumberFormatInfo {
    char DecimalSeparator = '.';
    char GroupSeparator = ',';
    char NegativeSign = '-';
};

class CultureInfo {
public:
    CultureInfo(std::string name, NumberFormatInfo numberFormat);

    const std::string& Name() const { return _name; }
    const NumberFormatInfo& NumberFormat() const { return _numberFormat; }

    static const CultureInfo& Invariant();
    // The device's culture; tests switch it with SetCurrent to run the same code under other formats.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);
    // A few cultures by name ("en-US", "de-DE", "fr-FR", "fa-IR", "zh-CN"); unknown names give the invariant one.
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
