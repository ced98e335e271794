/*
 * Reads numbers from text in two stages. Scan checks the form allowed by the given NumberStyle and
 * collects the digits without signs or separators; ParseInteger and ParseReal then turn those
 * digits into a value and judge the range. The public methods choose the limits or the floating
 * type. A caller's value is written only when the result is Ok.
 */
#include "foundation/config/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "foundation/config/TextTrim.h"

namespace kor {
namespace {

// The parts of a number text: digits without separators, and the decimal exponent of the last digit.
struct ScannedNumber {
    bool Negative = false;
    // Digits stay as text, so a number of any length can be scanned and its range judged later.
    std::string IntegerDigits;
    std::string FractionDigits;
    bool HasExponent = false;
    bool ExponentNegative = false;
    std::string ExponentDigits;
};

// Accepts ASCII digits only and, unlike std::isdigit, is well defined for negative char values.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text once from left to right: sign, integer digits, fraction, exponent, trailing sign.
// "-1,234.50" gives Negative, "1234" and "50" when the style allows groups and a decimal point.
// Parts the style does not allow are left unread, which makes the final test fail.
bool Scan(std::string_view text, NumberStyle style, ScannedNumber& number) {
    text = TrimWhiteSpace(text);
    std::size_t i = 0;
    bool signSeen = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        number.Negative = text[i] == '-';
        signSeen = true;
        ++i;
    }
    bool anyDigit = false;
    while (i < text.size()) {
        char c = text[i];
        if (IsDigit(c)) {
            number.IntegerDigits.push_back(c);
            // A comma needs a digit somewhere before it, but group sizes are not checked: "1,23"
            // reads as 123.
            anyDigit = true;
        } else if (c == ',' && style.Groups && anyDigit) {
            // a group separator between integer digits
        } else {
            break;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.' && style.DecimalPoint) {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            number.FractionDigits.push_back(text[i]);
            anyDigit = true;
            ++i;
        }
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass while "." and "-"
    // fail.
    if (!anyDigit) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E') && style.Exponent) {
        // Reads ahead with j and moves i only if exponent digits follow; for "1e" i stays on the
        // 'e' and the text is rejected at the end.
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) {
            negative = text[j] == '-';
            ++j;
        }
        std::string digits;
        while (j < text.size() && IsDigit(text[j])) digits.push_back(text[j++]);
        if (!digits.empty()) {
            number.HasExponent = true;
            number.ExponentNegative = negative;
            number.ExponentDigits = std::move(digits);
            i = j;
        }
    }
    // A trailing sign counts only without a leading one, so "5-" can be read as -5 but "-5-" is
    // rejected.
    if (i < text.size() && (text[i] == '-' || text[i] == '+') && style.TrailingSign && !signSeen) {
        number.Negative = text[i] == '-';
        ++i;
    }
    return i == text.size();
}

NumberParseResult ParseInteger(std::string_view text, NumberStyle style, std::int64_t minimum, std::int64_t maximum,
                               std::int64_t& value) {
    ScannedNumber number;
    // The whole text is scanned before any range check, so a malformed text reports Format even if
    // its digits would also be too large.
    if (!Scan(text, style, number)) return NumberParseResult::Format;
    if (number.IntegerDigits.empty() && number.FractionDigits.empty()) return NumberParseResult::Format;
    // Zeros after the point do not change an integer, so "10.0" reads as 10 if the style lets the
    // point through. For "10.5" the style decides which error is reported.
    for (char c : number.FractionDigits)
        if (c != '0') return style.FractionZerosOnly ? NumberParseResult::Overflow : NumberParseResult::Format;
    // Accumulate the magnitude as negative numbers so that the minimum fits.
    std::int64_t magnitude = 0;  // always <= 0
    bool overflow = false;
    for (char c : number.IntegerDigits) {
        int digit = c - '0';
        if (overflow) continue;
        // Division truncates toward zero, which gives the smallest magnitude that can still take
        // this digit. With the prefix 922337203685477580, a next digit 8 lands exactly on the
        // 64-bit minimum, while a 9 is an overflow.
        if (magnitude < (std::numeric_limits<std::int64_t>::min() + digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 - digit;
    }
    if (overflow) return NumberParseResult::Overflow;
    if (number.Negative) {
        if (magnitude < minimum) return NumberParseResult::Overflow;
        value = magnitude;
    } else {
        // The positive side reaches one less than the negative: for Int32, "2147483648" overflows
        // here while "-2147483648" is accepted above. The test also keeps the 64-bit minimum away
        // from the negation below, where it would not fit.
        if (magnitude < -maximum) return NumberParseResult::Overflow;
        value = -magnitude;
    }
    return NumberParseResult::Ok;
}

template <class Real>
NumberParseResult ParseReal(std::string_view text, NumberStyle style, Real& value) {
    ScannedNumber number;
    if (!Scan(text, style, number)) return NumberParseResult::Format;
    // The text is rebuilt because std::from_chars takes no leading plus, white space or group
    // separators. " +1,234.5 " becomes "1234.5", and ".5" becomes "0.5".
    std::string normal;
    normal.reserve(number.IntegerDigits.size() + number.FractionDigits.size() + number.ExponentDigits.size() + 4);
    if (number.Negative) normal.push_back('-');
    normal += number.IntegerDigits.empty() ? std::string("0") : number.IntegerDigits;
    if (!number.FractionDigits.empty()) {
        normal.push_back('.');
        normal += number.FractionDigits;
    }
    if (number.HasExponent) {
        normal.push_back('e');
        if (number.ExponentNegative) normal.push_back('-');
        normal += number.ExponentDigits;
    }
    Real parsed{};
    auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), parsed, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Out of range toward zero is zero; out of range away from zero is an overflow.
        bool integerPartZero = true;
        for (char c : number.IntegerDigits) integerPartZero &= c == '0';
        if (integerPartZero || (number.HasExponent && number.ExponentNegative)) {
            value = number.Negative ? -Real(0) : Real(0);
            return NumberParseResult::Ok;
        }
        return NumberParseResult::Overflow;
    }
    // from_chars may stop early and still succeed, so the end pointer must confirm that the whole
    // text was used.
    if (error != std::errc() || end != normal.data() + normal.size()) return NumberParseResult::Format;
    if (std::isinf(parsed)) return NumberParseResult::Overflow;
    value = parsed;
    return NumberParseResult::Ok;
}

}  // namespace

// Reads into 64 bits with the 32-bit limits, so the narrowing cast after Ok cannot lose anything.
NumberParseResult NumberText::ParseInt32(std::string_view text, NumberStyle style, std::int32_t& value) {
    std::int64_t wide = 0;
    NumberParseResult result = ParseInteger(text, style, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max(), wide);
    if (result == NumberParseResult::Ok) value = static_cast<std::int32_t>(wide);
    return result;
}

NumberParseResult NumberText::ParseInt64(std::string_view text, NumberStyle style, std::int64_t& value) {
    return ParseInteger(text, style, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                        value);
}

// The text is converted straight to float rather than through double, so it is rounded only once.
NumberParseResult NumberText::ParseFloat(std::string_view text, NumberStyle style, float& value) {
    return ParseReal(text, style, value);
}

NumberParseResult NumberText::ParseDouble(std::string_view text, NumberStyle style, double& value) {
    return ParseReal(text, style, value);
}

// The names must match those passed by the Parse methods in BaseProperties.cpp, where float is
// called "Single". The messages are string literals, so the returned pointer stays valid.
const char* NumberText::OverflowMessage(std::string_view typeName) {
    if (typeName == "Int32") return "Value was either too large or too small for an Int32.";
    if (typeName == "Int64") return "Value was either too large or too small for an Int64.";
    if (typeName == "Single") return "Value was either too large or too small for a Single.";
    return "Value was either too large or too small for a Double.";
}

}  // namespace kor
