// Exact base-10 decimal: a 96-bit unsigned coefficient, a sign and a scale of 0 to 28 decimal places,
// with the reference runtime's decimal rules bit for bit. Every currency amount, price, multiplier
// and balance is one of these. Equality and ordering compare values (2.50 == 2.5) while the text
// form keeps the scale ("2.50"); results that need more than 96 bits or 28 places are rounded half
// to even; overflow and division by zero are errors. Arithmetic, comparison and FormatTo never
// allocate.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/platform/Culture.h"

namespace kor {

// A result outside the decimal range (or a conversion out of the target's range).
class DecimalOverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
    DecimalOverflowError() : std::overflow_error("Value was either too large or too small for a Decimal.") {}
};

class DivideByZeroError : public std::domain_error {
public:
    using std::domain_error::domain_error;
    DivideByZeroError() : std::domain_error("Attempted to divide by zero.") {}
};

// Text that is not in the expected number (or encoding) format.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

enum class MidpointRounding { ToEven = 0, AwayFromZero = 1 };

class Decimal {
public:
    static constexpr int MaxScale = 28;
    // Longest text ToString can produce: sign, 29 digits, separator, leading "0" of a fraction.
    static constexpr std::size_t MaxTextLength = 32;

    constexpr Decimal() noexcept = default;
    constexpr Decimal(int value) noexcept : Decimal(static_cast<long long>(value)) {}
    constexpr Decimal(long value) noexcept : Decimal(static_cast<long long>(value)) {}
    constexpr Decimal(long long value) noexcept
        : _lo(static_cast<uint32_t>(Magnitude(value))),
          _mid(static_cast<uint32_t>(Magnitude(value) >> 32)),
          _flags(value < 0 ? SignMask : 0u) {}
    constexpr Decimal(unsigned value) noexcept : Decimal(static_cast<unsigned long long>(value)) {}
    constexpr Decimal(unsigned long value) noexcept : Decimal(static_cast<unsigned long long>(value)) {}
    constexpr Decimal(unsigned long long value) noexcept
        : _lo(static_cast<uint32_t>(value)), _mid(static_cast<uint32_t>(value >> 32)) {}
    // Binary floating point never converts implicitly: use FromFloat / FromDouble.
    Decimal(float) = delete;
    Decimal(double) = delete;

    // Single precision rounded to 7 significant digits, double precision to 15, halves to even,
    // trailing zeros dropped; NaN, infinities and magnitudes beyond the range are DecimalOverflowError;
    // magnitudes below 1e-28 give zero.
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);
    // scale outside 0..28 is std::invalid_argument.
    static Decimal FromBits(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale);

    constexpr uint32_t Lo() const noexcept { return _lo; }
    constexpr uint32_t Mid() const noexcept { return _mid; }
    constexpr uint32_t Hi() const noexcept { return _hi; }
    constexpr bool IsNegative() const noexcept { return (_flags & SignMask) != 0; }
    constexpr int Scale() const noexcept { return static_cast<int>((_flags >> ScaleShift) & 0xFF); }
    // The flags word of the binary form: scale in bits 16-23, sign in bit 31.
    constexpr uint32_t Flags() const noexcept { return _flags; }
    constexpr bool IsZero() const noexcept { return (_lo | _mid | _hi) == 0; }

    static Decimal Add(const Decimal& a, const Decimal& b);
    static Decimal Subtract(const Decimal& a, const Decimal& b);
    static Decimal Multiply(const Decimal& a, const Decimal& b);
    static Decimal Divide(const Decimal& a, const Decimal& b);
    // Exact remainder with the sign of the dividend (a - Truncate(a / b) * b, computed exactly).
    static Decimal Remainder(const Decimal& a, const Decimal& b);
    static Decimal Negate(const Decimal& value) noexcept;
    static Decimal Abs(const Decimal& value) noexcept;
    static int Compare(const Decimal& a, const Decimal& b) noexcept;
    static const Decimal& Min(const Decimal& a, const Decimal& b) noexcept;
    static const Decimal& Max(const Decimal& a, const Decimal& b) noexcept;

    // Round to `decimals` places (0..28, else std::out_of_range); the result has that scale unless
    // the value already had fewer places.
    static Decimal Round(const Decimal& value, int decimals = 0);
    static Decimal Round(const Decimal& value, int decimals, MidpointRounding mode);
    static Decimal Round(const Decimal& value, MidpointRounding mode);
    static Decimal Floor(const Decimal& value);
    static Decimal Ceiling(const Decimal& value);
    static Decimal Truncate(const Decimal& value);

    friend Decimal operator+(const Decimal& a, const Decimal& b) { return Add(a, b); }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return Subtract(a, b); }
    friend Decimal operator*(const Decimal& a, const Decimal& b) { return Multiply(a, b); }
    friend Decimal operator/(const Decimal& a, const Decimal& b) { return Divide(a, b); }
    friend Decimal operator%(const Decimal& a, const Decimal& b) { return Remainder(a, b); }
    Decimal operator-() const noexcept { return Negate(*this); }
    Decimal operator+() const noexcept { return *this; }
    Decimal& operator+=(const Decimal& other) { return *this = Add(*this, other); }
    Decimal& operator-=(const Decimal& other) { return *this = Subtract(*this, other); }
    Decimal& operator*=(const Decimal& other) { return *this = Multiply(*this, other); }
    Decimal& operator/=(const Decimal& other) { return *this = Divide(*this, other); }
    Decimal& operator%=(const Decimal& other) { return *this = Remainder(*this, other); }

    // By value: 2.50 == 2.5 and -0 == 0.
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
        const int c = Compare(a, b);
        return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }
    // Equal values hash equally whatever their scale or sign of zero.
    std::size_t Hash() const noexcept;

    float ToFloat() const noexcept;
    double ToDouble() const noexcept;
    // Truncate toward zero; out of range is DecimalOverflowError.
    int32_t ToInt32() const;
    int64_t ToInt64() const;

    // Invariant text with the scale kept: "2.50", "-0.001", "100". No exponent, no grouping.
    std::string ToString() const;
    // The same digits with the format's decimal separator and negative sign.
    std::string ToString(const engine::NumberFormatInfo& format) const;
    // Writes the text into buffer (at least MaxTextLength chars, not terminated); returns its length.
    std::size_t FormatTo(char* buffer, const engine::NumberFormatInfo& format) const noexcept;

    // Number style: optional white space around, one optional sign before or after the digits,
    // digits with group separators in the integer part, an optional decimal separator with
    // fraction digits; no exponent, no currency symbol. Digits beyond 28 places or 96 bits are
    // rounded half to even. Parse throws FormatError for bad text and DecimalOverflowError for a
    // value beyond the range; TryParse returns false for both.
    static Decimal Parse(std::string_view text);  // invariant: '.' and ','
    static bool TryParse(std::string_view text, Decimal& result) noexcept;
    static Decimal Parse(std::string_view text, const engine::NumberFormatInfo& format);
    static bool TryParse(std::string_view text, const engine::NumberFormatInfo& format, Decimal& result) noexcept;

    static const Decimal Zero;
    static const Decimal One;
    static const Decimal MinusOne;
    static const Decimal MaxValue;  //  79228162514264337593543950335
    static const Decimal MinValue;  // -79228162514264337593543950335

private:
    static constexpr uint32_t SignMask = 0x8000'0000u;
    static constexpr int ScaleShift = 16;

    struct Raw {};
    constexpr Decimal(uint32_t lo, uint32_t mid, uint32_t hi, uint32_t flags, Raw) noexcept
        : _lo(lo), _mid(mid), _hi(hi), _flags(flags) {}
    static constexpr unsigned long long Magnitude(long long value) noexcept {
        return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    }

    friend struct DecimalCalc;

    uint32_t _lo = 0;
    uint32_t _mid = 0;
    uint32_t _hi = 0;
    uint32_t _flags = 0;
};

inline constexpr Decimal Decimal::Zero{0, 0, 0, 0, Decimal::Raw{}};
inline constexpr Decimal Decimal::One{1, 0, 0, 0, Decimal::Raw{}};
inline constexpr Decimal Decimal::MinusOne{1, 0, 0, Decimal::SignMask, Decimal::Raw{}};
inline constexpr Decimal Decimal::MaxValue{0xFFFF'FFFFu, 0xFFFF'FFFFu, 0xFFFF'FFFFu, 0, Decimal::Raw{}};
inline constexpr Decimal Decimal::MinValue{0xFFFF'FFFFu, 0xFFFF'FFFFu, 0xFFFF'FFFFu, Decimal::SignMask, Decimal::Raw{}};

}  // namespace kor

template <>
struct std::hash<kor::Decimal> {
    std::size_t operator()(const kor::Decimal& value) const noexcept { return value.Hash(); }
};
