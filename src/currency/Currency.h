// One amount of one named currency ("Cash", "Gold", "XP", ...); the name "Invalid" marks no
// currency. An immutable value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "currency/CurrencyType.h"
#include "foundation/values/Decimal.h"
#include "foundation/values/RoundingMethod.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/PropertyType.h"

namespace kor {

class Currency {
public:
    static constexpr std::string_view InvalidCurrency = "Invalid";
    static constexpr std::string_view NameKey = "Name";
    static constexpr std::string_view ValueKey = "Value";
    // A currency named "Invalid" with amount 0.
    static const Currency Invalid;

    // Taken as given, without any test of the name.
    Currency(std::string name, const Decimal& value) : _name(std::move(name)), _value(value) {}
    // "Name" (default "unknown") and "Value" (default 0) of a stored currency.
    explicit Currency(const StorageDictionary& storage);

    static Currency CashCurrency(const Decimal& amount) { return Currency("Cash", amount); }
    static Currency GoldCurrency(const Decimal& amount) { return Currency("Gold", amount); }
    static Currency XPCurrency(const Decimal& amount) { return Currency("XP", amount); }
    static Currency SilverKeyCurrency(const Decimal& amount) { return Currency("SilverKey", amount); }
    static Currency GoldKeyCurrency(const Decimal& amount) { return Currency("GoldKey", amount); }
    static Currency TokenCurrency(const Decimal& amount) { return Currency("Token", amount); }
    static Currency CraneCurrency(const Decimal& amount) { return Currency("Crane", amount); }
    static Currency LevelUpCurrency(const Decimal& amount) { return Currency("LevelUp", amount); }

    const std::string& Name() const { return _name; }
    const Decimal& Value() const { return _value; }

    bool IsMatchingName(std::string_view name) const { return _name == name; }
    bool IsValid() const { return _name != InvalidCurrency; }

    // The amount times scalar; with a method, rounded by KorUtilities::Round to `precision` places.
    Currency Multiply(const Decimal& scalar, std::optional<RoundingMethod> method = std::nullopt,
                      int precision = 0) const;

    friend Currency operator+(const Currency& currency, const Decimal& amount) {
        return Currency(currency._name, currency._value + amount);
    }
    Currency operator-() const { return Currency(_name, -_value); }

    // Same name (ordinal) and the same amount by value.
    bool Equals(const Currency& other) const { return _name == other._name && _value == other._value; }
    friend bool operator==(const Currency& a, const Currency& b) { return a.Equals(b); }

    // "LevelUp" counts as XP: no name maps to LevelUp. Unknown names (and "Invalid") are Unknown.
    CurrencyType ToCurrencyType() const { return ToCurrencyType(_name); }
    static CurrencyType ToCurrencyType(std::string_view name);

    // {"Name": string, "Value": decimal}.
    StorageDictionary Serialize() const;

    // "Gold,2.5": a name and an invariant decimal amount ('.' as decimal point on every device).
    // Null, empty or "empty" is Invalid. Throws FormatError for another count of pieces or an
    // amount that does not read.
    static Currency Parse(std::string_view text);

    // "Cash:100", "Gold:2.50" (invariant digits, scale kept), for logs.
    std::string ToString() const;

private:
    std::string _name;
    Decimal _value;
};

// A single currency as a configuration value; a list of them is separated by '|'.
template <>
struct PropertyType<Currency> {
    static constexpr bool Supported = true;
    static constexpr bool ListElement = true;
    static constexpr bool NestedElement = false;
    static constexpr std::string_view ListSeparators = "|";
    static std::string Name() { return "Currency"; }
    static Currency Parse(std::string_view text) { return Currency::Parse(text); }
};

}  // namespace kor
