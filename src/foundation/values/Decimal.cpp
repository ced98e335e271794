/*
 * Decimal arithmetic on a 96-bit unsigned coefficient, a scale of 0 to 28 decimal places and a
 * sign bit. Public Decimal methods unpack values with DecimalCalc::Coef, compute in unsigned
 * 128-bit integers where the result is known to fit and in U192 otherwise, then repack through
 * Make. Results too wide or with too many places go through Reduce, which drops decimal digits and
 * rounds half to even; division and text parsing do their own rounding on the digits they produce.
 * A value that cannot fit even at scale 0 raises DecimalOverflowError. Helpers mostly leave their
 * preconditions unchecked, so callers must keep coefficients below 2^96 and scales within range.
 */
#include "foundation/values/Decimal.h"

#include <bit>
#include <cstring>

namespace kor {

namespace {

using u128 = unsigned __int128;

// First value that no longer fits a coefficient. Rounding up can land exactly here, so code that
// increments a coefficient compares against it afterwards.
constexpr u128 Two96 = u128(1) << 96;
constexpr u128 MaxCoefficient = Two96 - 1;
// 2^96 / 10 rounded half to even: the coefficient a result takes when rounding carried it to 2^96.
constexpr u128 Two96Over10Rounded = (u128(0x19999999u) << 64) | 0x999999999999999Aull;

// 10^19 is the largest power of ten below 2^64, which is why digits are dropped or produced in
// blocks of at most 19.
constexpr uint64_t Pow10U64[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull,
    10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
    1000000000000000ull, 10000000000000000ull, 100000000000000000ull, 1000000000000000000ull,
    10000000000000000000ull,
};

// Exact for k up to 38; 10^39 would wrap around 128 bits.
constexpr u128 Pow10(int k) {
    u128 value = 1;
    for (int i = 0; i < k; ++i) value *= 10;
    return value;
}

// Holds 10^0 to 10^38, all the powers of ten that fit in 128 bits.
struct Pow10Table {
    u128 values[39];
    constexpr Pow10Table() : values() {
        for (int i = 0; i < 39; ++i) values[i] = Pow10(i);
    }
};
constexpr Pow10Table Pow10U128;

// Threshold[k] = floor(2^96 / 10^k): a coefficient below it can take k more digits without overflow.
struct ThresholdTable {
    // Division adds at most 9 digits a step, so k stops at 9. If q < floor(2^96 / 10^k), then q *
    // 10^k plus any k-digit number is still below 2^96, so no check is needed after appending.
    u128 values[10];
    constexpr ThresholdTable() : values() {
        for (int i = 0; i < 10; ++i) values[i] = Two96 / Pow10(i);
    }
};
constexpr ThresholdTable Threshold;

// Indexed by a scale or by a power from 0 to 28. Entries up to 1e22 are exact doubles, the larger
// ones are the nearest double.
constexpr double Pow10Double[29] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28,
};

// 128 by 64 bit division whose quotient fits in 64 bits (high < divisor).
inline uint64_t Div128By64(uint64_t high, uint64_t low, uint64_t divisor, uint64_t& remainder) {
#if defined(__x86_64__)
    // The processor raises a divide fault when the quotient needs more than 64 bits, so high <
    // divisor is a hard requirement here and not just a matter of accuracy.
    uint64_t quotient;
    __asm__("divq %[d]" : "=a"(quotient), "=d"(remainder) : [d] "r"(divisor), "a"(low), "d"(high));
    return quotient;
#else
    const u128 n = (u128(high) << 64) | low;
    remainder = static_cast<uint64_t>(n % divisor);
    return static_cast<uint64_t>(n / divisor);
#endif
}

// Full 128-bit value divided by a 64-bit divisor.
inline u128 DivMod128(u128 n, uint64_t divisor, uint64_t& remainder) {
    // Schoolbook division with 64-bit digits: the high word is divided first and its remainder is
    // carried into the low word. That remainder is below the divisor, which is exactly what
    // Div128By64 demands.
    const uint64_t high = static_cast<uint64_t>(n >> 64);
    if (high == 0) {
        const uint64_t low = static_cast<uint64_t>(n);
        remainder = low % divisor;
        return low / divisor;
    }
    const uint64_t qHigh = high / divisor;
    const uint64_t rHigh = high % divisor;
    const uint64_t qLow = Div128By64(rHigh, static_cast<uint64_t>(n), divisor, remainder);
    return (u128(qHigh) << 64) | qLow;
}

// Takes n by value, so a caller may pass the same variable as part of n and as the remainder, as
// the loop in Remainder does. Divisors that fit one word take the cheaper route.
inline u128 DivMod(u128 n, u128 divisor, u128& remainder) {
    if ((divisor >> 64) == 0) {
        uint64_t r;
        const u128 q = DivMod128(n, static_cast<uint64_t>(divisor), r);
        remainder = r;
        return q;
    }
    remainder = n % divisor;
    return n / divisor;
}

// Unsigned 192-bit scratch value for products and aligned sums, little-endian 64-bit words.
struct U192 {
    uint64_t w[3] = {0, 0, 0};

    // The top word stays zero, since a 128-bit value fills only the lower two.
    static U192 From(u128 value) {
        U192 r;
        r.w[0] = static_cast<uint64_t>(value);
        r.w[1] = static_cast<uint64_t>(value >> 64);
        return r;
    }
    bool Fits96() const { return w[2] == 0 && (w[1] >> 32) == 0; }
    bool IsZero() const { return (w[0] | w[1] | w[2]) == 0; }
    u128 Low128() const { return (u128(w[1]) << 64) | w[0]; }
    // Number of significant bits, 0 for a zero value. Reduce uses it to estimate how many decimal
    // digits are in excess.
    int BitLength() const {
        if (w[2] != 0) return 192 - std::countl_zero(w[2]);
        if (w[1] != 0) return 128 - std::countl_zero(w[1]);
        return 64 - std::countl_zero(w[0]);
    }
    // Divides in place by a divisor of at most 64 bits and returns the remainder.
    uint64_t DivSmall(uint64_t divisor) {
        // Goes from the most significant word down. The remainder passed on is below the divisor,
        // so the next partial quotient fits in one word.
        uint64_t r = 0;
        for (int i = 2; i >= 0; --i) w[i] = Div128By64(r, w[i], divisor, r);
        return r;
    }
    void AddOne() {
        for (int i = 0; i < 3; ++i)
            if (++w[i] != 0) break;
    }
};

// Product of two values below 2^96 (exact, below 2^192).
inline U192 Mul96(u128 a, u128 b) {
    // Splits both operands into a low word and a high part below 2^32. That bound keeps the sum of
    // the cross products and the carry within 128 bits.
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    const u128 p00 = u128(a0) * b0;
    const u128 cross = u128(a0) * b1 + u128(a1) * b0;  // each < 2^96, sum < 2^97
    const u128 mid = cross + (p00 >> 64);
    U192 r;
    r.w[0] = static_cast<uint64_t>(p00);
    r.w[1] = static_cast<uint64_t>(mid);
    // The upper half of mid is the carry into the top word; the total fits because the full
    // product is below 2^192.
    r.w[2] = static_cast<uint64_t>((mid >> 64) + u128(a1) * b1);
    return r;
}

// Walks from the top word down, so the first difference decides. Returns -1, 0 or 1.
inline int Compare192(const U192& a, const U192& b) {
    for (int i = 2; i >= 0; --i)
        if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    return 0;
}

// A carry out of the top word is discarded. AddSub stays clear of that: it adds a value below
// 2^190 and one below 2^96.
inline U192 Add192(const U192& a, const U192& b) {
    U192 r;
    unsigned char carry = 0;
    for (int i = 0; i < 3; ++i) {
        const u128 s = u128(a.w[i]) + b.w[i] + carry;
        r.w[i] = static_cast<uint64_t>(s);
        carry = static_cast<unsigned char>(s >> 64);
    }
    return r;
}

// a - b for a >= b.
inline U192 Sub192(const U192& a, const U192& b) {
    U192 r;
    uint64_t borrow = 0;
    for (int i = 0; i < 3; ++i) {
        const uint64_t x = a.w[i], y = b.w[i];
        const uint64_t d = x - y - borrow;
        // With equal words a pending borrow makes the difference wrap, so that case has to borrow
        // again; comparing x < y alone would miss it.
        borrow = (x < y || (x == y && borrow)) ? 1 : 0;
        r.w[i] = d;
    }
    return r;
}

// value * 10^k for value < 2^96, k <= 28 (exact, below 2^190).
inline U192 Scale192(u128 value, int k) {
    // Up to 10^19 the multiplier is a single word and two partial products are enough. The high
    // part of value is below 2^32, so hi cannot overflow 128 bits.
    if (k <= 19) {
        const uint64_t p = Pow10U64[k];
        const u128 lo = u128(static_cast<uint64_t>(value)) * p;
        const u128 hi = u128(static_cast<uint64_t>(value >> 64)) * p + (lo >> 64);
        U192 r;
        r.w[0] = static_cast<uint64_t>(lo);
        r.w[1] = static_cast<uint64_t>(hi);
        r.w[2] = static_cast<uint64_t>(hi >> 64);
        return r;
    }
    // 10^28 is below 2^96, so both factors meet the precondition of Mul96.
    return Mul96(value, Pow10U128.values[k]);
}

// Space and the control characters from tab to carriage return, independent of the locale.
inline bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// Internal arithmetic with access to the raw fields.
struct DecimalCalc {
    // Joins the three 32-bit words into one integer; the result is below 2^96 by construction.
    static u128 Coef(const Decimal& d) { return (u128(d._hi) << 64) | (uint64_t(d._mid) << 32) | d._lo; }

    // Packs without checking. Bits of coef above 96 are silently cut off by the casts and a scale
    // outside 0 to 28 would corrupt the flags, so both must be settled before the call.
    static Decimal Make(u128 coef, int scale, bool negative) {
        return Decimal(static_cast<uint32_t>(coef), static_cast<uint32_t>(coef >> 32), static_cast<uint32_t>(coef >> 64),
                       (static_cast<uint32_t>(scale) << Decimal::ScaleShift) | (negative ? Decimal::SignMask : 0u),
                       Decimal::Raw{});
    }

    // Brings an exact non-negative value with `scale` places into 96 bits and at most 28 places:
    // at least `minReduction` digits are dropped, and more until it fits; the result is rounded half
    // to even on everything dropped. More digits to drop than the scale holds is an overflow.
    static Decimal Reduce(U192 value, int scale, int minReduction, bool negative) {
        // Rounding needs to know how all dropped digits compare with one half, though they leave
        // in several blocks. The last block holds the most significant of them and is compared
        // with half its divisor; non-zero earlier blocks only set sticky, which turns an apparent
        // tie into more than half.
        int reduced = 0;
        uint64_t lastRemainder = 0;
        uint64_t lastDivisor = 1;
        bool sticky = false;
        // Removes the k lowest digits. The previous remainder moves into sticky before it is
        // overwritten. k must be 1 to 19 so that the divisor fits one word.
        auto drop = [&](int k) {
            if (lastRemainder != 0) sticky = true;
            lastDivisor = Pow10U64[k];
            lastRemainder = value.DivSmall(lastDivisor);
            reduced += k;
        };
        while (reduced < minReduction) drop(std::min(19, minReduction - reduced));
        while (!value.Fits96()) {
            // Lower bound on the digits still to drop (77/256 < log10 2), at least one.
            const int estimate = ((value.BitLength() - 97) * 77) >> 8;
            // The estimate never asks for more digits than must go, so no precision is lost. A
            // 190-bit value gives (93 * 77) >> 8 = 27, capped to 19. From 97 to 100 bits the
            // estimate is 0, and the minimum of one digit keeps the loop moving.
            drop(std::max(1, std::min(19, estimate)));
        }
        // Only fractional digits may be dropped. Removing more than scale of them would discard
        // integer digits, so the value is too large.
        if (reduced > scale) throw DecimalOverflowError();
        u128 coef = value.Low128();
        if (reduced > 0) {
            const uint64_t half = lastDivisor / 2;
            // Half to even: dropping two digits from 250 leaves 2 with remainder 50, a tie on an
            // even coefficient, so it stays 2. From 350 it leaves 3 with the same tie and becomes
            // 4.
            if (lastRemainder > half || (lastRemainder == half && (sticky || (coef & 1) != 0))) {
                ++coef;
                // The carry reached 2^96, so one more digit has to go, and that takes one more
                // decimal place. At scale 0 there is none left and the result overflows.
                if (coef == Two96) {
                    if (reduced + 1 > scale) throw DecimalOverflowError();
                    coef = Two96Over10Rounded;
                    ++reduced;
                }
            }
        }
        return Make(coef, scale - reduced, negative);
    }

    static Decimal AddSub(const Decimal& a, const Decimal& b, bool subtract) {
        // The operand with fewer places is scaled up to the other's scale; it also lends the result
        // its sign when the magnitudes cancel (the reference runtime's order of operands).
        const Decimal* x = &a;
        // x becomes the operand with fewer places and y the one whose scale the result takes.
        // Signs are swapped together with the pointers.
        const Decimal* y = &b;
        bool xNeg = a.IsNegative();
        // Subtraction is addition with the sign of b flipped; from here on only the two effective
        // signs matter.
        bool yNeg = b.IsNegative() != subtract;
        if (b.Scale() < a.Scale()) {
            std::swap(x, y);
            std::swap(xNeg, yNeg);
        }
        const int scale = y->Scale();
        // Zero or positive after the swap. For 1.5 + 0.25, x is 15, k is 1 and the scaled 150 is
        // added to 25, giving 175 at scale 2, which is 1.75.
        const int k = scale - x->Scale();
        const u128 xc = Coef(*x);
        const u128 yc = Coef(*y);
        bool negative = xNeg;
        // A zero with fewer places yields the other operand as it is (this decides the sign of 0 + 0).
        if (k != 0 && xc == 0) return Make(yc, scale, yNeg);

        if (k == 0 || (xc >> 64) == 0) {
            // Fast path: the scaled operand fits in 128 bits.
            if (k <= 19) {
                // With k above 0 the outer test limits xc to 64 bits and the power to 10^19, so
                // the product cannot wrap. With k of 0 nothing is multiplied and a full 96-bit
                // coefficient is fine.
                const u128 xs = k == 0 ? xc : xc * Pow10U64[k];
                if ((xs >> 96) == 0) {
                    if (xNeg == yNeg) {
                        const u128 sum = xs + yc;
                        if ((sum >> 96) == 0) return Make(sum, scale, negative);
                        // Both terms are below 2^96, so the sum has at most 97 bits and losing one
                        // decimal place is enough. At scale 0 Reduce throws instead.
                        return Reduce(U192::From(sum), scale, 0, negative);
                    }
                    // The smaller magnitude is taken from the larger to stay unsigned. Equal
                    // magnitudes land here and give a zero with the sign of x.
                    if (xs >= yc) return Make(xs - yc, scale, negative);
                    return Make(yc - xs, scale, !negative);
                }
            }
        }
        // Reached when scaling pushes x past 96 bits. The sum or difference is formed exactly in
        // 192 bits first, so rounding happens once, on the final result.
        const U192 xs = Scale192(xc, k);
        const U192 ys = U192::From(yc);
        U192 result;
        if (xNeg == yNeg) {
            result = Add192(xs, ys);
        } else if (Compare192(xs, ys) >= 0) {
            result = Sub192(xs, ys);
        } else {
            result = Sub192(ys, xs);
            negative = !negative;
        }
        if (result.Fits96()) return Make(result.Low128(), scale, negative);
        return Reduce(result, scale, 0, negative);
    }

    static Decimal Multiply(const Decimal& a, const Decimal& b) {
        // Places add up, so the scale can reach 56 and the surplus over 28 has to be rounded away.
        const int scale = a.Scale() + b.Scale();
        const bool negative = a.IsNegative() != b.IsNegative();
        if ((a._hi | a._mid | b._hi | b._mid) == 0) {
            // Two 32-bit coefficients: a product of at most 64 bits that more than 19 surplus
            // places always round away entirely gives a plain zero.
            if (scale > Decimal::MaxScale + 19) return Decimal::Zero;
            const uint64_t p = uint64_t(a._lo) * b._lo;
            // A zero on this narrow path keeps the combined places and sign: 0.0 * -1.5 gives a
            // negative zero with two places, unlike the wider path below.
            if (scale <= Decimal::MaxScale) return Make(p, scale, negative);
            // The surplus is between 1 and 19 places here.
            return Reduce(U192::From(p), scale, scale - Decimal::MaxScale, negative);
        }
        const u128 ac = Coef(a), bc = Coef(b);
        // A zero times a wider coefficient is a plain zero (no sign, no places), as in the reference runtime.
        if (ac == 0 || bc == 0) return Decimal::Zero;
        if ((ac >> 64) == 0 && (bc >> 64) == 0) {
            // Two 64-bit factors fit in 128 bits exactly, so the 192-bit product is not needed.
            const u128 p = u128(static_cast<uint64_t>(ac)) * static_cast<uint64_t>(bc);
            if ((p >> 96) == 0 && scale <= Decimal::MaxScale) return Make(p, scale, negative);
            return Reduce(U192::From(p), scale, std::max(0, scale - Decimal::MaxScale), negative);
        }
        const U192 p = Mul96(ac, bc);
        if (p.Fits96() && scale <= Decimal::MaxScale) return Make(p.Low128(), scale, negative);
        // The minimum reduction brings the scale down to 28; Reduce may drop further digits if the
        // coefficient is still too wide.
        return Reduce(p, scale, std::max(0, scale - Decimal::MaxScale), negative);
    }

    // Long division in blocks: the integer quotient comes first, then remainder * 10^k / divisor
    // yields the next k digits. For 1 / 8 the first quotient is 0 with remainder 1, the block of
    // nine digits is 125000000 at scale 9, and stripping zeros leaves 125 at scale 3.
    static Decimal Divide(const Decimal& a, const Decimal& b) {
        const u128 divisor = Coef(b);
        if (divisor == 0) throw DivideByZeroError();
        const bool negative = a.IsNegative() != b.IsNegative();
        // Between -28 and 28. A negative value means digits still have to be appended before the
        // quotient is a valid coefficient.
        int scale = a.Scale() - b.Scale();
        u128 remainder;
        u128 quotient = DivMod(Coef(a), divisor, remainder);
        // Remembered before more digits are produced, because an initially exact quotient keeps
        // its trailing zeros: 2.50 / 1 stays 2.50.
        const bool inexact = remainder != 0;

        // Fewer places in the dividend than in the divisor: the quotient must reach scale 0.
        while (scale < 0) {
            // At most nine digits a step keep remainder * p and quotient * p below 2^126. For 6 /
            // 0.3 the quotient is 2 at scale -1, and one step makes it 20 at scale 0.
            const int k = std::min(9, -scale);
            const uint64_t p = Pow10U64[k];
            u128 r;
            const u128 digits = DivMod(remainder * p, divisor, r);
            quotient = quotient * p + digits;
            remainder = r;
            // These digits belong to the integer part and cannot be rounded off, so exceeding 96
            // bits is a real overflow.
            if ((quotient >> 96) != 0) throw DecimalOverflowError();
            scale += k;
        }
        if (!inexact) return Make(quotient, scale, negative);

        // Take as many more digits as fit in 96 bits and 28 places.
        while (remainder != 0 && scale < Decimal::MaxScale) {
            // Starts with the largest block the remaining places allow, then shrinks it until the
            // extended quotient is certain to fit.
            int k = std::min(9, Decimal::MaxScale - scale);
            while (k > 0 && quotient >= Threshold.values[k]) --k;
            // No block is guaranteed to fit, but one more digit still may. With a quotient of
            // 7922816251426433759354395033 the digits 0 to 5 fit below 2^96 and 6 to 9 do not.
            if (k == 0) {
                u128 r;
                const u128 digit = DivMod(remainder * 10, divisor, r);
                const u128 next = quotient * 10 + digit;
                // Leaves quotient and remainder as they were, so the rounding below still sees the
                // whole undivided rest.
                if ((next >> 96) != 0) break;
                quotient = next;
                remainder = r;
                ++scale;
                continue;
            }
            const uint64_t p = Pow10U64[k];
            u128 r;
            const u128 digits = DivMod(remainder * p, divisor, r);
            quotient = quotient * p + digits;
            remainder = r;
            scale += k;
        }
        // Compares the rest with half the divisor by doubling it, which stays below 2^97. For 2 /
        // 3 the rest is 2 after 28 digits; 4 exceeds 3, so the last 6 becomes 7.
        if (remainder != 0) {
            const u128 twice = remainder << 1;
            if (twice > divisor || (twice == divisor && (quotient & 1) != 0)) {
                ++quotient;
                // As in Reduce, a carry to 2^96 costs one decimal place and overflows when none is
                // left.
                if (quotient == Two96) {
                    if (scale == 0) throw DecimalOverflowError();
                    quotient = Two96Over10Rounded;
                    --scale;
                }
            }
        }
        // The digits added beyond the natural scale carry no trailing zeros.
        while (scale > 0 && (quotient & 1) == 0) {
            uint64_t r;
            const u128 q = DivMod128(quotient, 10, r);
            if (r != 0) break;
            quotient = q;
            --scale;
        }
        return Make(quotient, scale, negative);
    }

    // Compares magnitudes a*10^-sa and b*10^-sb.
    static int CompareMagnitude(u128 a, int sa, u128 b, int sb) {
        // With equal scales the coefficients compare directly. Returns -1, 0 or 1 throughout.
        if (sa == sb) return a < b ? -1 : a > b ? 1 : 0;
        bool flipped = false;
        if (sa > sb) {
            std::swap(a, b);
            std::swap(sa, sb);
            flipped = true;
        }
        // Scale a up by sb - sa places.
        const int k = sb - sa;
        int c;
        // A coefficient that is already larger stays larger when scaled up, so no multiplication
        // is needed.
        if (a > b) {
            c = 1;
        } else if (a == 0) {
            c = b == 0 ? 0 : -1;
        } else if ((a >> 64) == 0 && k <= 19) {
            const u128 scaled = u128(static_cast<uint64_t>(a)) * Pow10U64[k];
            c = scaled < b ? -1 : scaled > b ? 1 : 0;
        } else {
            // Exact in 192 bits, for when the scaled coefficient might not fit in 128.
            c = Compare192(Scale192(a, k), U192::From(b));
        }
        return flipped ? -c : c;
    }

    // The result takes the sign of the dividend and, once the dividend is the larger one, the
    // greater of the two scales.
    static Decimal Remainder(const Decimal& a, const Decimal& b) {
        const u128 bc = Coef(b);
        if (bc == 0) throw DivideByZeroError();
        const u128 ac = Coef(a);
        if (ac == 0) return a;
        // Has to come before the scaling below: only when |a| > |b| is b, brought to the scale of
        // a, known to stay under 2^96. A smaller dividend is its own remainder and comes back with
        // its scale intact.
        const int cmp = CompareMagnitude(ac, a.Scale(), bc, b.Scale());
        if (cmp < 0) return a;
        const int scale = std::max(a.Scale(), b.Scale());
        if (cmp == 0) return Make(0, scale, a.IsNegative());
        u128 result;
        if (a.Scale() < b.Scale()) {
            // (a * 10^k) mod b, a few places at a time so that every step fits in 128 bits.
            int k = b.Scale() - a.Scale();
            // For 7.5 % 0.21 the coefficients are 75 and 21 with k = 1: 75 mod 21 is 12, then 120
            // mod 21 is 15, which at scale 2 is 0.15.
            u128 r;
            DivMod(ac, bc, r);
            while (k > 0) {
                const int step = std::min(9, k);
                // r is below 2^96 and the factor at most 10^9, so the product stays under 2^126.
                // Reducing at each step gives the same rest as scaling in one go.
                DivMod(r * Pow10U64[step], bc, r);
                k -= step;
            }
            result = r;
        } else {
            // b scaled to a's places stays below |a| < 2^96.
            const u128 scaledB = bc * Pow10U128.values[a.Scale() - b.Scale()];
            u128 r;
            DivMod(ac, scaledB, r);
            result = r;
        }
        return Make(result, scale, a.IsNegative());
    }

    // Floor and Ceiling refer to the signed value, while InternalRound works on the magnitude; it
    // therefore picks the direction from the sign.
    enum class RoundMode { ToEven, AwayFromZero, ToZero, Floor, Ceiling };

    // Drops `places` digits (at least one) keeping the sign.
    static Decimal InternalRound(const Decimal& d, int places, RoundMode mode) {
        // places must be from 1 to the scale of d, and callers return early when there is nothing
        // to drop. The sign survives even if the result is zero.
        u128 coef = Coef(d);
        u128 remainder;
        u128 divisor = Pow10U128.values[places];
        coef = DivMod(coef, divisor, remainder);
        if (remainder != 0) {
            // Exact, since a power of ten from 10^1 up is even.
            const u128 half = divisor / 2;
            bool up = false;
            switch (mode) {
                case RoundMode::ToEven: up = remainder > half || (remainder == half && (coef & 1) != 0); break;
                case RoundMode::AwayFromZero: up = remainder >= half; break;
                case RoundMode::ToZero: break;
                // Raising the magnitude moves a negative value down: -2.5 leaves 2 with a rest and
                // becomes -3, while 2.5 stays at 2.
                case RoundMode::Floor: up = d.IsNegative(); break;
                case RoundMode::Ceiling: up = !d.IsNegative(); break;
            }
            // Cannot reach 2^96, because the coefficient was just divided by at least 10.
            if (up) ++coef;
        }
        return Make(coef, d.Scale() - places, d.IsNegative());
    }

    // Writes no terminator and returns the number of characters. The caller's buffer must hold the
    // longest text; the ToString methods use MaxTextLength for it.
    static std::size_t Format(const Decimal& d, char* out, char decimalSeparator, char negativeSign) {
        char digits[40];
        int n = 0;
        u128 coef = Coef(d);
        // Digits in reverse order, 19 at a time.
        do {
            uint64_t chunk;
            // True while more than 19 digits remain. Such a block is written with all its 19
            // digits, inner zeros included; only the final block stops at its leading digit. The
            // do loops make zero come out as one digit.
            const bool more = (coef >> 64) != 0 || static_cast<uint64_t>(coef) >= Pow10U64[19];
            if (more) {
                uint64_t r;
                coef = DivMod128(coef, Pow10U64[19], r);
                chunk = r;
                for (int i = 0; i < 19; ++i) {
                    digits[n++] = static_cast<char>('0' + chunk % 10);
                    chunk /= 10;
                }
            } else {
                chunk = static_cast<uint64_t>(coef);
                coef = 0;
                do {
                    digits[n++] = static_cast<char>('0' + chunk % 10);
                    chunk /= 10;
                } while (chunk != 0);
            }
        } while (coef != 0);
        const int scale = d.Scale();
        std::size_t length = 0;
        // A negative zero prints without a sign, though its decimal places are kept.
        if (d.IsNegative() && !d.IsZero()) out[length++] = negativeSign;
        // No integer digits are left, so a 0 is supplied and the gap after the separator is
        // filled. Coefficient 5 at scale 3 has n = 1 and becomes 0.005.
        if (n <= scale) {
            out[length++] = '0';
            out[length++] = decimalSeparator;
            for (int i = 0; i < scale - n; ++i) out[length++] = '0';
            for (int i = n - 1; i >= 0; --i) out[length++] = digits[i];
        } else {
            for (int i = n - 1; i >= scale; --i) out[length++] = digits[i];
            if (scale > 0) {
                out[length++] = decimalSeparator;
                for (int i = scale - 1; i >= 0; --i) out[length++] = digits[i];
            }
        }
        return length;
    }

    enum class ParseStatus { Ok, Format, Overflow };

    // Number style of the reference runtime: [ws][sign]digits-with-groups[.digits][sign][ws].
    static ParseStatus Parse(std::string_view text, char decimalSeparator, char groupSeparator, char negativeSign,
                             Decimal& result) {
        constexpr int MaxDigits = 30;  // 29 that can fit plus one that decides the rounding
        uint8_t digits[MaxDigits];
        int digitCount = 0;
        // The stored digits read as 0.d1d2d3... * 10^exponent. "1,234.50" stores 1 2 3 4 5 0 with
        // exponent 4, and "0.05" stores 5 with exponent -1.
        int exponent = 0;  // digits before the decimal point, counted from the first non-zero digit
        bool nonZeroTail = false;
        bool negative = false;
        bool hasSign = false;
        bool hasDigits = false;
        bool hasNonZero = false;
        bool hasDecimal = false;

        std::size_t i = 0;
        const std::size_t n = text.size();
        // Yields NUL past the end; callers still test the index, because the text itself may
        // contain NUL.
        auto at = [&](std::size_t index) { return index < n ? text[index] : '\0'; };

        // Leading white space and sign; no white space between the sign and the digits.
        while (true) {
            const char c = at(i);
            if (!hasSign && IsWhite(c) && i < n) {
                ++i;
                continue;
            }
            if (!hasSign && i < n && (c == '+' || c == negativeSign)) {
                hasSign = true;
                negative = c == negativeSign;
                ++i;
                continue;
            }
            break;
        }
        while (i < n) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                hasDigits = true;
                // Leading zeros are not stored, so they do not use up the digit buffer. Behind the
                // decimal point they still shift the exponent.
                if (c != '0' || hasNonZero) {
                    if (digitCount < MaxDigits) {
                        digits[digitCount++] = static_cast<uint8_t>(c - '0');
                    } else if (c != '0') {
                        // Too far back to be stored, but it still proves that a following tie is
                        // more than one half.
                        nonZeroTail = true;
                    }
                    // Counts integer digits that no longer fit the buffer as well, so that
                    // oversized input is recognised by its exponent.
                    if (!hasDecimal) ++exponent;
                    hasNonZero = true;
                } else if (hasDecimal) {
                    --exponent;
                }
            } else if (c == decimalSeparator && !hasDecimal) {
                hasDecimal = true;
            } else if (c == groupSeparator && hasDigits && !hasDecimal) {
                // group separators anywhere in the integer part once a digit was seen
            } else {
                break;
            }
            ++i;
        }
        // A sign or separator alone is not a number.
        if (!hasDigits) return ParseStatus::Format;
        // Trailing sign (when none led) and white space.
        while (i < n) {
            const char c = text[i];
            if (IsWhite(c)) {
                // White space may stand on both sides of a trailing sign, so "5 - " reads as -5.
                ++i;
            } else if (!hasSign && (c == '+' || c == negativeSign)) {
                hasSign = true;
                negative = c == negativeSign;
                ++i;
            } else {
                break;
            }
        }
        // Only NUL characters may remain.
        for (; i < n; ++i)
            if (text[i] != '\0') return ParseStatus::Format;

        if (!hasNonZero) {
            // A zero keeps its sign only when written with a decimal point ("-0.0", not "-0").
            const int scale = std::min(std::max(-exponent, 0), Decimal::MaxScale);
            result = Make(0, scale, negative && hasDecimal);
            return ParseStatus::Ok;
        }
        // An exponent of 30 means at least 10^29, which is above 2^96.
        if (exponent > 29) return ParseStatus::Overflow;

        u128 coef = 0;
        // e starts as the number of integer digits still to be placed and drops by one with each
        // digit taken, so in the end -e is the scale. "1.5" starts at 1 and ends at -1 with
        // coefficient 15.
        int e = exponent;
        int index = 0;
        while (true) {
            // The second condition stops after 28 places. A digit that is not taken remains at
            // index and decides the rounding.
            if (index < digitCount && e > -Decimal::MaxScale) {
                const u128 next = coef * 10 + digits[index];
                if (next > MaxCoefficient) break;
                coef = next;
                ++index;
                --e;
            } else if (index >= digitCount && e > 0) {
                const u128 next = coef * 10;
                if (next > MaxCoefficient) break;
                coef = next;
                --e;
            } else {
                break;
            }
        }
        // Below 5 the rest is simply dropped. A leading 5 on an even coefficient rounds up only if
        // something non-zero follows, either in the buffer or in the unstored tail.
        if (index < digitCount && digits[index] >= 5) {
            bool roundUp = true;
            if (digits[index] == 5 && (coef & 1) == 0) {
                bool zeroTail = !nonZeroTail;
                for (int j = index + 1; j < digitCount && zeroTail; ++j) zeroTail = digits[j] == 0;
                roundUp = !zeroTail;
            }
            if (roundUp) {
                ++coef;
                // The carry drops one digit, so the scale shrinks by one. If it was 0, e becomes 1
                // and the check below reports the overflow.
                if (coef == Two96) {
                    coef = Two96Over10Rounded;
                    ++e;
                }
            }
        }
        // Integer digits are left that found no room, so the value is too large.
        // 79228162514264337593543950336 stops here with e = 1.
        if (e > 0) return ParseStatus::Overflow;
        // The value is below 10^-29, less than half of the last representable place, so an
        // increment made by the rounding above is deliberately ignored.
        if (e <= -29) {
            result = Make(0, Decimal::MaxScale, negative);
        } else {
            result = Make(coef, -e, negative);
        }
        return ParseStatus::Ok;
    }
};

// The only range check on raw parts is the scale; any three words form a valid coefficient.
Decimal Decimal::FromBits(uint32_t lo, uint32_t mid, uint32_t hi, bool negative, int scale) {
    if (scale < 0 || scale > MaxScale) throw std::invalid_argument("Decimal scale must be between 0 and 28.");
    return Decimal(lo, mid, hi, (static_cast<uint32_t>(scale) << ScaleShift) | (negative ? SignMask : 0u), Raw{});
}

Decimal Decimal::FromFloat(float value) {
    // Rounded to a 7-digit integer first: single precision has no more, and the digits beyond would
    // be binary noise in the decimal.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The exponent for a mantissa between 0.5 and 1. Infinity and NaN have the highest exponent
    // field, giving 129, and so end in the overflow below.
    const int exp = static_cast<int>((bits >> 23) & 0xFF) - 126;
    // Such a value is below 2^-95, about 2.5e-29, and rounds to zero at 28 places. Zeros and
    // denormals leave here too.
    if (exp < -94) return Zero;
    if (exp > 96) throw DecimalOverflowError();
    const bool negative = value < 0;
    double dbl = negative ? -static_cast<double>(value) : static_cast<double>(value);
    // 19728 / 65536 approximates log10 of 2, so this estimates the power of ten that leaves seven
    // integer digits. For 0.1 exp is -3 and power 7; the scaled 1000000 is later stripped to 1 at
    // scale 1.
    int power = 6 - ((exp * 19728) >> 16);
    if (power >= 0) {
        if (power > MaxScale) power = MaxScale;
        dbl *= Pow10Double[power];
    } else if (power != -1 || dbl >= 1e7) {
        dbl /= Pow10Double[-power];
    } else {
        // Values from 2^23 up to 10^7 already have seven integer digits although the estimate says
        // eight, so they are not scaled.
        power = 0;
    }
    // The estimate can be one digit short: 0.5 is scaled to 500000 and needs another factor of ten
    // to use all seven digits.
    if (dbl < 1e6 && power < MaxScale) {
        dbl *= 10;
        ++power;
    }
    uint32_t mant = static_cast<uint32_t>(static_cast<int32_t>(dbl));
    dbl -= static_cast<int32_t>(mant);
    // Half to even on the binary fraction left after the integer part is removed.
    if (dbl > 0.5 || (dbl == 0.5 && (mant & 1) != 0)) ++mant;
    if (mant == 0) return Zero;
    // A negative power means the integer part has more than seven digits; they are filled up with
    // zeros at scale 0.
    if (power < 0) {
        const u128 coef = u128(mant) * Pow10U128.values[-power];
        return DecimalCalc::Make(coef, 0, negative);
    }
    // Removes zeros that came from scaling, not more than six so that a seven-digit integer keeps
    // one digit, and not more than there are decimal places.
    int strip = std::min(power, 6);
    while (strip > 0 && mant % 10 == 0) {
        mant /= 10;
        --power;
        --strip;
    }
    return DecimalCalc::Make(mant, power, negative);
}

Decimal Decimal::FromDouble(double value) {
    // Rounded to a 15-digit integer first, like FromFloat with 7.
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Same steps as for float with the wider exponent field; infinity and NaN overflow here as
    // well.
    const int exp = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
    if (exp < -94) return Zero;
    if (exp > 96) throw DecimalOverflowError();
    const bool negative = value < 0;
    double dbl = negative ? -value : value;
    // Aims at 15 integer digits. The double 0.30000000000000004 scales to 300000000000000 and
    // strips to 3 at scale 1, so the binary noise disappears.
    int power = 14 - ((exp * 19728) >> 16);
    if (power >= 0) {
        if (power > MaxScale) power = MaxScale;
        dbl *= Pow10Double[power];
    } else if (power != -1 || dbl >= 1e15) {
        dbl /= Pow10Double[-power];
    } else {
        power = 0;
    }
    if (dbl < 1e14 && power < MaxScale) {
        dbl *= 10;
        ++power;
    }
    uint64_t mant = static_cast<uint64_t>(static_cast<int64_t>(dbl));
    dbl -= static_cast<double>(static_cast<int64_t>(mant));
    if (dbl > 0.5 || (dbl == 0.5 && (mant & 1) != 0)) ++mant;
    if (mant == 0) return Zero;
    if (power < 0) {
        const u128 coef = u128(mant) * Pow10U64[-power];
        return DecimalCalc::Make(coef, 0, negative);
    }
    int strip = std::min(power, 14);
    // Strips at most 14 zeros, one fewer than the digits aimed at.
    while (strip > 0 && mant % 10 == 0) {
        mant /= 10;
        --power;
        --strip;
    }
    return DecimalCalc::Make(mant, power, negative);
}

Decimal Decimal::Add(const Decimal& a, const Decimal& b) { return DecimalCalc::AddSub(a, b, false); }
Decimal Decimal::Subtract(const Decimal& a, const Decimal& b) { return DecimalCalc::AddSub(a, b, true); }
Decimal Decimal::Multiply(const Decimal& a, const Decimal& b) { return DecimalCalc::Multiply(a, b); }
Decimal Decimal::Divide(const Decimal& a, const Decimal& b) { return DecimalCalc::Divide(a, b); }
Decimal Decimal::Remainder(const Decimal& a, const Decimal& b) { return DecimalCalc::Remainder(a, b); }

// Flips the sign bit of a zero too; Compare and Hash disregard that sign.
Decimal Decimal::Negate(const Decimal& value) noexcept {
    return Decimal(value._lo, value._mid, value._hi, value._flags ^ SignMask, Raw{});
}

Decimal Decimal::Abs(const Decimal& value) noexcept {
    return Decimal(value._lo, value._mid, value._hi, value._flags & ~SignMask, Raw{});
}

// Zeros are handled first because they may carry a sign or places, and 0, -0 and 0.00 must compare
// equal. For two negative values the larger magnitude is the smaller number.
int Decimal::Compare(const Decimal& a, const Decimal& b) noexcept {
    const bool aZero = a.IsZero(), bZero = b.IsZero();
    if (aZero && bZero) return 0;
    const bool aNeg = a.IsNegative() && !aZero;
    const bool bNeg = b.IsNegative() && !bZero;
    if (aNeg != bNeg) return aNeg ? -1 : 1;
    const int c = DecimalCalc::CompareMagnitude(DecimalCalc::Coef(a), a.Scale(), DecimalCalc::Coef(b), b.Scale());
    return aNeg ? -c : c;
}

// Returns a reference to an argument, so it must not outlive them. Equal values give b here and a
// in Max, which shows when their scales differ.
const Decimal& Decimal::Min(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) < 0 ? a : b; }
const Decimal& Decimal::Max(const Decimal& a, const Decimal& b) noexcept { return Compare(a, b) >= 0 ? a : b; }

Decimal Decimal::Round(const Decimal& value, int decimals) { return Round(value, decimals, MidpointRounding::ToEven); }

Decimal Decimal::Round(const Decimal& value, int decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > MaxScale) throw std::out_of_range("Decimal can only round to between 0 and 28 digits of precision.");
    const int places = value.Scale() - decimals;
    // Nothing to drop; the value is returned without being padded to the requested places.
    if (places <= 0) return value;
    // Any mode other than ToEven is treated as AwayFromZero.
    return DecimalCalc::InternalRound(value, places, mode == MidpointRounding::ToEven ? DecimalCalc::RoundMode::ToEven
                                                                                     : DecimalCalc::RoundMode::AwayFromZero);
}

Decimal Decimal::Round(const Decimal& value, MidpointRounding mode) { return Round(value, 0, mode); }

Decimal Decimal::Floor(const Decimal& value) {
    // InternalRound needs at least one digit to drop, so integers return early here and in Ceiling
    // and Truncate.
    if (value.Scale() == 0) return value;
    return DecimalCalc::InternalRound(value, value.Scale(), DecimalCalc::RoundMode::Floor);
}

Decimal Decimal::Ceiling(const Decimal& value) {
    if (value.Scale() == 0) return value;
    return DecimalCalc::InternalRound(value, value.Scale(), DecimalCalc::RoundMode::Ceiling);
}

Decimal Decimal::Truncate(const Decimal& value) {
    if (value.Scale() == 0) return value;
    return DecimalCalc::InternalRound(value, value.Scale(), DecimalCalc::RoundMode::ToZero);
}

std::size_t Decimal::Hash() const noexcept {
    // Covers signed zeros and zeros with places, which Compare holds equal.
    if (IsZero()) return 0;
    // Hash the value without trailing zeros so that 2.5 and 2.50 agree.
    u128 coef = DecimalCalc::Coef(*this);
    int scale = Scale();
    while (scale > 0 && (coef & 1) == 0) {
        uint64_t r;
        const u128 q = DivMod128(coef, 10, r);
        if (r != 0) break;
        coef = q;
        --scale;
    }
    // Mixes the reduced coefficient, scale and sign. Values equal under Compare have the same
    // three parts by now and hence the same hash.
    uint64_t h = static_cast<uint64_t>(coef) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(coef >> 64) + 0x7F4A7C159E3779B9ull + (h << 6) + (h >> 2);
    h ^= (static_cast<uint64_t>(scale) << 1 | (IsNegative() ? 1u : 0u)) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
}

double Decimal::ToDouble() const noexcept {
    constexpr double Two64 = 18446744073709551616.0;
    const uint64_t low64 = (uint64_t(_mid) << 32) | _lo;
    // The high word times 2^64 is exact in a double; the conversion of the low word, the sum and
    // the division may round.
    double value = (static_cast<double>(low64) + static_cast<double>(_hi) * Two64) / Pow10Double[Scale()];
    return IsNegative() ? -value : value;
}

float Decimal::ToFloat() const noexcept { return static_cast<float>(ToDouble()); }

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. Throws DecimalOverflowError
// when the integer part does not fit.
int32_t Decimal::ToInt32() const {
    const Decimal t = Truncate(*this);
    if (t._hi == 0 && t._mid == 0) {
        if (!t.IsNegative() && t._lo <= 0x7FFFFFFFu) return static_cast<int32_t>(t._lo);
        // The negative range reaches one further. Negating in unsigned arithmetic avoids signed
        // overflow, and 0x80000000 maps to the lowest int32_t.
        if (t.IsNegative() && t._lo <= 0x80000000u) return static_cast<int32_t>(0u - t._lo);
    }
    throw DecimalOverflowError("Value was either too large or too small for an Int32.");
}

int64_t Decimal::ToInt64() const {
    const Decimal t = Truncate(*this);
    if (t._hi == 0) {
        const uint64_t m = (uint64_t(t._mid) << 32) | t._lo;
        if (!t.IsNegative() && m <= 0x7FFFFFFFFFFFFFFFull) return static_cast<int64_t>(m);
        // Same unsigned negation as in ToInt32, with 2^63 mapping to the lowest int64_t.
        if (t.IsNegative() && m <= 0x8000000000000000ull) return static_cast<int64_t>(0ull - m);
    }
    throw DecimalOverflowError("Value was either too large or too small for an Int64.");
}

// Returns the length without writing a terminator. Group separators are not inserted, though
// parsing accepts them.
std::size_t Decimal::FormatTo(char* buffer, const engine::NumberFormatInfo& format) const noexcept {
    return DecimalCalc::Format(*this, buffer, format.DecimalSeparator, format.NegativeSign);
}

std::string Decimal::ToString() const {
    char buffer[MaxTextLength];
    return std::string(buffer, DecimalCalc::Format(*this, buffer, '.', '-'));
}

std::string Decimal::ToString(const engine::NumberFormatInfo& format) const {
    char buffer[MaxTextLength];
    return std::string(buffer, FormatTo(buffer, format));
}

namespace {

// Quotes at most the first 64 characters of the input, so a huge text does not end up in the
// message.
[[noreturn]] void ThrowParse(DecimalCalc::ParseStatus status, std::string_view text) {
    if (status == DecimalCalc::ParseStatus::Overflow) throw DecimalOverflowError();
    throw FormatError("Input string was not in a correct format: '" + std::string(text.substr(0, 64)) + "'.");
}

}  // namespace

// Fixed separators regardless of locale: "1,234.5" is accepted with the comma as a group mark.
Decimal Decimal::Parse(std::string_view text) {
    Decimal result;
    const auto status = DecimalCalc::Parse(text, '.', ',', '-', result);
    if (status != DecimalCalc::ParseStatus::Ok) ThrowParse(status, text);
    return result;
}

// Parses into a local value first, so result keeps its old content on failure. Overflow and
// malformed text both return false.
bool Decimal::TryParse(std::string_view text, Decimal& result) noexcept {
    Decimal value;
    if (DecimalCalc::Parse(text, '.', ',', '-', value) != DecimalCalc::ParseStatus::Ok) return false;
    result = value;
    return true;
}

Decimal Decimal::Parse(std::string_view text, const engine::NumberFormatInfo& format) {
    Decimal result;
    const auto status = DecimalCalc::Parse(text, format.DecimalSeparator, format.GroupSeparator, format.NegativeSign, result);
    if (status != DecimalCalc::ParseStatus::Ok) ThrowParse(status, text);
    return result;
}

// As in the fixed-separator form, result is written only on success.
bool Decimal::TryParse(std::string_view text, const engine::NumberFormatInfo& format, Decimal& result) noexcept {
    Decimal value;
    if (DecimalCalc::Parse(text, format.DecimalSeparator, format.GroupSeparator, format.NegativeSign, value) !=
        DecimalCalc::ParseStatus::Ok)
        return false;
    result = value;
    return true;
}

}  // namespace kor
