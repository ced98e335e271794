// Reads numbers from configuration and server texts, always in the invariant format ('.' decimal
// point, ',' group separator), whatever the device's culture: balance values must mean the same on
// every phone. The style says which parts of the number grammar a reader accepts.
#pragma once

#include <cstdint>
#include <string_view>

namespace kor {

struct NumberStyle {
    bool TrailingSign = false;       // "5-" as well as "-5"
    bool Groups = false;             // ',' between integer digits (after the first digit)
    bool DecimalPoint = false;       // '.' with fraction digits
    bool Exponent = false;           // "e5", "E-3"
    bool FractionZerosOnly = false;  // integers: "5.00" reads 5, "5.5" does not

    // Integers of the configuration text: "1,000", "5.0", "7-".
    static constexpr NumberStyle ConfigInteger() { return {true, true, true, false, true}; }
    // Reals of the configuration text: "1,000.5", "-0.25"; no exponent.
    static constexpr NumberStyle ConfigReal() { return {true, true, true, false, false}; }
    // Integers of server answers: white space, a leading sign and digits.
    static constexpr NumberStyle ServerInteger() { return {false, false, false, false, false}; }
    // Doubles of server answers: groups, a decimal point and an exponent.
    static constexpr NumberStyle ServerDouble() { return {false, true, true, true, false}; }
};

enum class NumberParseResult { Ok, Format, Overflow };

class NumberText {
public:
    NumberText() = delete;

    static NumberParseResult ParseInt32(std::string_view text, NumberStyle style, std::int32_t& value);
    static NumberParseResult ParseInt64(std::string_view text, NumberStyle style, std::int64_t& value);
    // Correctly rounded to the nearest representable value; beyond the range is Overflow.
    static NumberParseResult ParseFloat(std::string_view text, NumberStyle style, float& value);
    static NumberParseResult ParseDouble(std::string_view text, NumberStyle style, double& value);

    // The platform's descriptions of a failure, for the parse-error lines of the configuration.
    static constexpr std::string_view FormatMessage = "Input string was not in a correct format.";
    static const char* OverflowMessage(std::string_view typeName);
};

}  // namespace kor
