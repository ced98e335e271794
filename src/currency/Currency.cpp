/*
 * Turns a single named amount into its stored, text and type forms and back from the first two.
 * Serialize and the storage constructor share the same two keys, so a stored currency reads back
 * with its name and amount. Operations such as Multiply build a new Currency and leave the old one
 * unchanged.
 */
#include "currency/Currency.h"

#include "foundation/utilities/KorUtilities.h"
#include "foundation/config/TextTrim.h"

namespace kor {

const Currency Currency::Invalid{std::string(Currency::InvalidCurrency), Decimal::Zero};

Currency::Currency(const StorageDictionary& storage)
    : _name(storage.Get<std::string>(std::string(NameKey), std::string("unknown"))),
      _value(storage.Get<Decimal>(std::string(ValueKey), Decimal::Zero)) {}

// Without a method the exact product is kept and precision is ignored: 2.5 times 3 gives 7.5. With
// Nearest and precision 0 it becomes 8.
Currency Currency::Multiply(const Decimal& scalar, std::optional<RoundingMethod> method, int precision) const {
    Decimal product = _value * scalar;
    if (method) product = KorUtilities::Round(product, *method, precision);
    return Currency(_name, product);
}

// Matching is case-sensitive, so "cash" is Unknown. "XP" and "LevelUp" give the same type, so the
// name can't be recovered from it.
CurrencyType Currency::ToCurrencyType(std::string_view name) {
    if (name == "Cash") return CurrencyType::Cash;
    if (name == "Gold") return CurrencyType::Gold;
    if (name == "XP" || name == "LevelUp") return CurrencyType::XP;
    if (name == "SilverKey") return CurrencyType::SilverKey;
    if (name == "GoldKey") return CurrencyType::GoldKey;
    if (name == "Token") return CurrencyType::Token;
    if (name == "Crane") return CurrencyType::Crane;
    if (name == "FishingRod") return CurrencyType::FishingRod;
    if (name == "Fish") return CurrencyType::Fish;
    if (name == "Building") return CurrencyType::Building;
    return CurrencyType::Unknown;
}

StorageDictionary Currency::Serialize() const {
    StorageDictionary storage;
    storage.Set(NameKey, _name);
    storage.Set(ValueKey, _value);
    return storage;
}

Currency Currency::Parse(std::string_view text) {
    if (text.empty() || text == "empty") return Invalid;
    std::size_t comma = text.find(',');
    // Exactly one comma is allowed, which also rules out digit grouping: "Gold,1,000" throws
    // rather than reading as 1.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        throw FormatError("currencyString does not contain two entries.");
    std::string_view amountText = text.substr(comma + 1);
    Decimal amount;
    // Configuration amounts mean the same on every device: the invariant format, not the
    // device's culture (where "2.5" could read as 25).
    if (!Decimal::TryParse(amountText, amount))
        throw FormatError(std::string(amountText) + " could not be parsed to decimal.");
    return Currency(std::string(text.substr(0, comma)), amount);
}

std::string Currency::ToString() const { return _name + ":" + _value.ToString(); }

}  // namespace kor
