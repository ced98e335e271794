// Currency texts come from the configuration text and its server overrides ("Gold,2.5",
// "Cash,100,Gold,5"): whatever the text, Currency::Parse and Currencies::Parse give a value or
// their documented error (FormatError, std::invalid_argument for an empty name). A parsed value
// prints back to a text that parses to the same value, survives its storage form, and behaves
// under the exact operations (negation, subtracting itself, multiplying by one).
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "foundation/values/Decimal.h"
#include "fuzz/FuzzFailure.h"
#include "fuzz/FuzzTarget.h"

namespace kor::fuzz {

namespace {

template <class T>
std::optional<T> TryParse(std::string_view text) {
    try {
        return T::Parse(text);
    } catch (const std::invalid_argument&) {  // FormatError and the empty-name error
        return std::nullopt;
    }
}

void CheckCurrency(const Currency& currency) {
    // Names never hold ',' (the parser cuts there), so "name,amount" is the value's own text.
    const std::string text = currency.Name() + "," + currency.Value().ToString();
    const std::optional<Currency> again = TryParse<Currency>(text);
    Require(again && *again == currency, "a currency's printed text parses to another currency");
    Require(Currency(currency.Serialize()) == currency, "a currency changed through its storage form");
    Require(-(-currency) == currency, "negating a currency twice changed it");
}

void CheckCurrencies(const Currencies& currencies) {
    std::string text;
    for (const Currencies::Entry& entry : currencies) {
        if (!text.empty()) text += ',';
        text += entry.Name + "," + entry.Value.ToString();
    }
    const std::optional<Currencies> again = TryParse<Currencies>(text);
    Require(again && *again == currencies, "printed currencies parse to other currencies");
    Require(again->KeyCount() == currencies.KeyCount(), "printed currencies parse to another count of names");
    Require(Currencies(currencies.Serialize()) == currencies, "currencies changed through their storage form");
    Require(-(-currencies) == currencies, "negating currencies twice changed them");
    Require((currencies - currencies).IsEmpty(), "currencies minus themselves are not empty");
    Require(currencies * Decimal::One == currencies, "currencies times one changed");
    Require(currencies.WithoutEmpty() == currencies, "dropping the zero entries changed the value");
    for (const Currencies::Entry& entry : currencies)
        Require(currencies.GetValue(entry.Name) == entry.Value, "an entry's amount is not its name's value");
}

}  // namespace

void RunCurrencyParser(std::span<const std::uint8_t> data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (std::optional<Currency> currency = TryParse<Currency>(text)) CheckCurrency(*currency);
    if (std::optional<Currencies> currencies = TryParse<Currencies>(text)) CheckCurrencies(*currencies);
}

}  // namespace kor::fuzz
