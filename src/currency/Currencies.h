// An ordered collection of named currency amounts: every price, reward, profit and balance. Names
// keep the position in which they were first set; a name held with 0 is present (Contains,
// KeyCount, storage) but counts as nothing for GetValue, IsEmpty and equality.
//
// A value type: every operation that yields a collection returns a new one and leaves its
// operands unchanged. Up to InlineCapacity names live inside the object, so copying and combining
// the usual amounts never allocates. Where a collection may be absent, std::optional<Currencies>
// has the operators of a nullable collection (an absent operand gives a copy of the other).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "currency/Currency.h"
#include "currency/InlineVector.h"
#include "foundation/values/Decimal.h"
#include "foundation/values/RoundingMethod.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/PropertyType.h"

namespace kor {

class GSData;

class Currencies {
public:
    struct Entry {
        std::string Name;
        Decimal Value;
    };
    static constexpr std::size_t InlineCapacity = 8;

    Currencies() = default;
    // One entry, set by SetValue (an empty name is an error).
    Currencies(std::string_view name, const Decimal& amount);
    // The amounts of repeated names are summed; each name keeps its first position.
    explicit Currencies(std::span<const Currency> currencies);
    Currencies(std::initializer_list<Currency> currencies);
    // One entry per stored key, in stored order; every stored value must be a decimal.
    explicit Currencies(const StorageDictionary& storage);

    // ---- Queries
    // 0 when the name is empty or absent.
    Decimal GetValue(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    bool ContainsPositive(std::string_view name) const { return GetValue(name) > Decimal::Zero; }
    bool ContainsApproximate(std::string_view name) const { return !GetValue(name).IsZero(); }
    bool ContainsNegative() const;
    // No name, or every amount 0.
    bool IsEmpty() const;
    int KeyCount() const { return static_cast<int>(_entries.size()); }
    // Currency::Invalid outside 0..KeyCount-1, or for an empty or absent name.
    Currency GetCurrency(int index) const;
    Currency GetCurrency(std::string_view name) const;
    Decimal SumValues() const;
    // Whether this collection cannot pay the currency.
    bool MissingCurrency(const Currency& currency) const;

    // ---- Change
    // Replaces the amount of a present name or appends a new name. An empty name is
    // std::invalid_argument ("Currency can't be null or empty.") and changes nothing.
    void SetValue(std::string_view name, const Decimal& amount);
    // An absent name changes nothing.
    void Remove(std::string_view name);
    // One decimal per name, in order.
    StorageDictionary Serialize() const;

    // ---- Derived collections
    // The entries above 0 (zero amounts dropped too).
    Currencies WithoutNegative() const;
    // The entries that are not 0.
    Currencies WithoutEmpty() const;
    // Without the listed names (absent ones ignored).
    Currencies Filter(std::span<const std::string> names) const;
    Currencies Filter(std::initializer_list<std::string_view> names) const;
    // The shortfall, in the costs' order, of every cost this collection cannot pay.
    Currencies MissingCurrencies(const Currencies& costs) const;
    // Exactly the names of input, in its order, each capped to what this collection holds (a name
    // held with a negative amount gives 0 when capUnknownWithZero, else the wanted amount).
    Currencies Cap(const Currencies& input, bool capUnknownWithZero) const;
    // Every amount rounded by KorUtilities::Round (default nearest with halves to even, whole numbers).
    Currencies Round() const { return Round(RoundingMethod::Nearest, 0); }
    Currencies Round(RoundingMethod method) const { return Round(method, 0); }
    Currencies Round(int precision) const { return Round(RoundingMethod::Nearest, precision); }
    Currencies Round(RoundingMethod method, int precision) const;

    // ---- Backend form (defined with the backend client in online/)
    // One entry per name holding its decimal amount, in order.
    GSData ToGSData() const;
    // The numeric (double) entries "Cash", "Gold", "GoldKey", "SilverKey" and "Token"; other
    // entries are logged and skipped.
    static Currencies Parse(const GSData& data);

    // ---- Text form
    // "Cash,100,Gold,5": names and invariant amounts alternating; null, empty or "empty" is no
    // currency. Throws FormatError for an odd count or an unreadable amount, std::invalid_argument
    // for an empty name.
    static Currencies Parse(std::string_view text);
    // "{[Cash, 100],[Gold, 5]}", for logs.
    std::string ToString() const;

    // ---- Comparison: ignoring zero entries and order.
    bool Equals(const Currencies& other) const;
    friend bool operator==(const Currencies& a, const Currencies& b) { return a.Equals(b); }

    // ---- Arithmetic (each a new collection; new names go to the end)
    friend Currencies operator+(const Currencies& a, const Currencies& b);
    friend Currencies operator+(const Currencies& a, const Currency& c);
    friend Currencies operator-(const Currencies& a, const Currencies& b);
    friend Currencies operator-(const Currencies& a, const Currency& c);
    Currencies operator-() const;
    friend Currencies operator*(const Currencies& a, const Decimal& m);
    friend Currencies operator*(const Decimal& m, const Currencies& a) { return a * m; }
    // Division by zero is DivideByZeroError.
    friend Currencies operator/(const Currencies& a, const Decimal& m);

    // The entries in order.
    const Entry* begin() const { return _entries.begin(); }
    const Entry* end() const { return _entries.end(); }

private:
    const Entry* Find(std::string_view name) const;
    Entry* Find(std::string_view name);
    void AddValue(std::string_view name, const Decimal& amount);

    InlineVector<Entry, InlineCapacity> _entries;
};

// ---- Nullable collections. An absent operand gives a copy of the other (never a shared object),
// so a caller that changes the result never changes a configured amount. Equality of two
// std::optional<Currencies> is the standard one: both absent, or both present and Equals.
std::optional<Currencies> operator+(const std::optional<Currencies>& a, const std::optional<Currencies>& b);
std::optional<Currencies> operator+(const std::optional<Currencies>& a, const Currency& c);
// An absent a gives the negation of b (absent when b is absent too).
std::optional<Currencies> operator-(const std::optional<Currencies>& a, const std::optional<Currencies>& b);
std::optional<Currencies> operator-(const std::optional<Currencies>& a, const Currency& c);
std::optional<Currencies> operator-(const std::optional<Currencies>& a);
std::optional<Currencies> operator*(const std::optional<Currencies>& a, const Decimal& m);
std::optional<Currencies> operator*(const Decimal& m, const std::optional<Currencies>& a);
std::optional<Currencies> operator/(const std::optional<Currencies>& a, const Decimal& m);

// Currencies as a configuration value; a list of them is separated by '|'.
template <>
struct PropertyType<Currencies> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = false;
    static constexpr std::string_view ListSeparators = "|";
    static std::string Name() { return "Currencies"; }
    static Currencies Parse(std::string_view text) { return Currencies::Parse(text); }
};

}  // namespace kor
