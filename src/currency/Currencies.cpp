/*
 * Holds named amounts as a short list in insertion order and searches it linearly by exact,
 * case-sensitive name. SetValue and AddValue refuse an empty name and look it up before appending,
 * so names stay unique and non-empty. The derived collections rely on that: they take entries from
 * a collection that already meets the rule and push them straight into a new one. Arithmetic
 * copies the left operand and changes the copy. The std::optional operators settle absent operands
 * first, then hand over to the plain ones.
 */
#include "currency/Currencies.h"

#include <stdexcept>

#include "foundation/utilities/KorUtilities.h"
#include "foundation/config/TextTrim.h"

namespace kor {
namespace {

[[noreturn]] void ThrowEmptyName() {
    throw std::invalid_argument("Currency can't be null or empty. (Parameter 'currency')");
}

}  // namespace

Currencies::Currencies(std::string_view name, const Decimal& amount) { SetValue(name, amount); }

// Adds rather than sets, so Cash 5, Gold 1, Cash 3 becomes Cash 8, Gold 1. One empty name makes
// the whole construction throw.
Currencies::Currencies(std::span<const Currency> currencies) {
    for (const Currency& currency : currencies) AddValue(currency.Name(), currency.Value());
}

Currencies::Currencies(std::initializer_list<Currency> currencies)
    : Currencies(std::span<const Currency>(currencies.begin(), currencies.size())) {}

Currencies::Currencies(const StorageDictionary& storage) {
    for (const StorageMap::Entry& entry : *storage.InternalDictionary()) {
        const Decimal* value = entry.Value.TryGet<Decimal>();
        // This call must not return: value is null here and is dereferenced on the next line.
        if (!value) storage_detail::ThrowFound(entry.Value, entry.Key(), KindName(StorageKind::Decimal));
        SetValue(entry.Key(), *value);
    }
}

// The pointer leads into _entries, so use it before anything is appended or erased. Null means
// absent, which differs from an entry held with 0.
const Currencies::Entry* Currencies::Find(std::string_view name) const {
    for (const Entry& entry : _entries)
        if (entry.Name == name) return &entry;
    return nullptr;
}

Currencies::Entry* Currencies::Find(std::string_view name) {
    for (Entry& entry : _entries)
        if (entry.Name == name) return &entry;
    return nullptr;
}

Decimal Currencies::GetValue(std::string_view name) const {
    if (name.empty()) return Decimal::Zero;
    const Entry* entry = Find(name);
    return entry ? entry->Value : Decimal::Zero;
}

bool Currencies::ContainsNegative() const {
    // The zero test keeps a zero that carries a minus sign from counting as negative.
    for (const Entry& entry : _entries)
        if (entry.Value.IsNegative() && !entry.Value.IsZero()) return true;
    return false;
}

bool Currencies::IsEmpty() const {
    for (const Entry& entry : _entries)
        if (!entry.Value.IsZero()) return false;
    return true;
}

Currency Currencies::GetCurrency(int index) const {
    if (index < 0 || index >= KeyCount()) return Currency::Invalid;
    const Entry& entry = _entries[static_cast<std::size_t>(index)];
    return Currency(entry.Name, entry.Value);
}

// A name held with 0 gives a Currency of 0 here, not Invalid, so this tells a present name from an
// absent one where GetValue can't.
Currency Currencies::GetCurrency(std::string_view name) const {
    if (name.empty()) return Currency::Invalid;
    const Entry* entry = Find(name);
    return entry ? Currency(entry->Name, entry->Value) : Currency::Invalid;
}

// Adds amounts across different names without any conversion: Cash 100 and Gold 5 give 105.
// Negative amounts lower the sum.
Decimal Currencies::SumValues() const {
    Decimal sum = Decimal::Zero;
    for (const Entry& entry : _entries) sum += entry.Value;
    return sum;
}

// An exact match is enough: holding 50 against 50 leaves 0 and is not missing, while 30 against 50
// leaves -20 and is. An absent name counts as holding 0.
bool Currencies::MissingCurrency(const Currency& currency) const {
    return GetValue(currency.Name()) - currency.Value() < Decimal::Zero;
}

// A present name keeps its position and only its amount changes. Setting 0 keeps the entry; use
// Remove to drop it.
void Currencies::SetValue(std::string_view name, const Decimal& amount) {
    if (name.empty()) ThrowEmptyName();
    if (Entry* entry = Find(name)) {
        entry->Value = amount;
        return;
    }
    _entries.push_back(Entry{std::string(name), amount});
}

// Same path as SetValue, but a present amount is added to. An entry that reaches 0 stays in the
// list and still counts in KeyCount.
void Currencies::AddValue(std::string_view name, const Decimal& amount) {
    if (name.empty()) ThrowEmptyName();
    if (Entry* entry = Find(name)) {
        entry->Value += amount;
        return;
    }
    _entries.push_back(Entry{std::string(name), amount});
}

void Currencies::Remove(std::string_view name) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].Name == name) {
            _entries.erase(i);
            // Stopping at the first match is enough because names are unique, and the erase has
            // shifted the later entries, so the loop must not go on with this index.
            return;
        }
    }
}

StorageDictionary Currencies::Serialize() const {
    StorageDictionary storage;
    for (const Entry& entry : _entries) storage.Set(entry.Name, entry.Value);
    return storage;
}

Currencies Currencies::WithoutNegative() const {
    Currencies result;
    for (const Entry& entry : _entries)
        if (entry.Value > Decimal::Zero) result._entries.push_back(entry);
    return result;
}

Currencies Currencies::WithoutEmpty() const {
    Currencies result;
    for (const Entry& entry : _entries)
        if (!entry.Value.IsZero()) result._entries.push_back(entry);
    return result;
}

// Drops the listed names and keeps the rest in order: Cash, Gold, XP filtered by Gold leaves Cash,
// XP.
Currencies Currencies::Filter(std::span<const std::string> names) const {
    Currencies result;
    for (const Entry& entry : _entries) {
        bool listed = false;
        for (const auto& name : names) listed |= entry.Name == name;
        if (!listed) result._entries.push_back(entry);
    }
    return result;
}

Currencies Currencies::Filter(std::initializer_list<std::string_view> names) const {
    Currencies result;
    for (const Entry& entry : _entries) {
        bool listed = false;
        for (std::string_view name : names) listed |= entry.Name == name;
        if (!listed) result._entries.push_back(entry);
    }
    return result;
}

// With Cash 30 held and a cost of Cash 50, the result has Cash 20. A negative holding raises the
// shortfall: -5 against 10 gives 15, and even a cost of 0 is then listed with 5.
Currencies Currencies::MissingCurrencies(const Currencies& costs) const {
    Currencies result;
    for (const Entry& cost : costs) {
        Decimal own = GetValue(cost.Name);
        if (own - cost.Value < Decimal::Zero) result._entries.push_back(Entry{cost.Name, cost.Value - own});
    }
    return result;
}

Currencies Currencies::Cap(const Currencies& input, bool capUnknownWithZero) const {
    Currencies result;
    for (const Entry& wanted : input) {
        Decimal own = GetValue(wanted.Name);
        Decimal capped;
        // An absent name reads as 0 and takes this branch, so a positive wish for it is capped to
        // 0 whatever the flag says. Holding 30, a wish for 50 gives 30 and a wish for 20 stays 20.
        // The flag matters only for a negative holding.
        if (own >= Decimal::Zero)
            capped = Decimal::Min(wanted.Value, own);
        else
            capped = capUnknownWithZero ? Decimal::Zero : wanted.Value;
        result._entries.push_back(Entry{wanted.Name, capped});
    }
    return result;
}

// Entries that round to 0 are kept, so the result has the same names and count as this collection.
Currencies Currencies::Round(RoundingMethod method, int precision) const {
    Currencies result;
    for (const Entry& entry : _entries)
        result._entries.push_back(Entry{entry.Name, KorUtilities::Round(entry.Value, method, precision)});
    return result;
}

// Splits at every comma first, then reads the pieces in pairs. Amounts therefore can't contain a
// comma, and a trailing one makes the count odd: "Cash,100," gives three pieces and throws.
Currencies Currencies::Parse(std::string_view text) {
    Currencies result;
    if (text.empty() || text == "empty") return result;

    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    if (pieces.size() % 2 != 0)
        throw FormatError("currenciesString '" + std::string(text) + "' does not contains an even amount of entries.");

    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        Decimal amount;
        if (!Decimal::TryParse(pieces[i + 1], amount))
            throw FormatError("The second value of an entry could not be parsed to long: " + std::string(pieces[i + 1]) +
                              ".");
        // SetValue makes the last of repeated names win: "Cash,1,Cash,2" gives Cash 2. Names are
        // trimmed first, so one made only of white space is rejected as empty.
        result.SetValue(TrimWhiteSpace(pieces[i]), amount);
    }
    return result;
}

std::string Currencies::ToString() const {
    std::string text = "{";
    bool first = true;
    for (const Entry& entry : _entries) {
        if (!first) text += ",";
        first = false;
        text += "[" + entry.Name + ", " + entry.Value.ToString() + "]";
    }
    return text + "}";
}

// Each non-zero entry here must have an equal match in other. The counts then catch names that
// only other holds: Cash 5 against Cash 5, Gold 1 passes the loop but compares 1 with 2. This
// works only because names are unique.
bool Currencies::Equals(const Currencies& other) const {
    std::size_t ownCount = 0;
    for (const Entry& entry : _entries) {
        if (entry.Value.IsZero()) continue;
        ++ownCount;
        const Entry* match = other.Find(entry.Name);
        if (!match || match->Value != entry.Value) return false;
    }
    std::size_t otherCount = 0;
    for (const Entry& entry : other._entries) otherCount += entry.Value.IsZero() ? 0 : 1;
    return ownCount == otherCount;
}

Currencies operator+(const Currencies& a, const Currencies& b) {
    Currencies result(a);
    for (const auto& entry : b) result.AddValue(entry.Name, entry.Value);
    return result;
}

Currencies operator+(const Currencies& a, const Currency& c) {
    Currencies result(a);
    result.AddValue(c.Name(), c.Value());
    return result;
}

// A name found only in b enters with its negated amount: Cash 10 minus Gold 3 gives Cash 10, Gold
// -3. Nothing is clamped at 0.
Currencies operator-(const Currencies& a, const Currencies& b) {
    Currencies result(a);
    for (const auto& entry : b) result.AddValue(entry.Name, -entry.Value);
    return result;
}

Currencies operator-(const Currencies& a, const Currency& c) {
    Currencies result(a);
    result.AddValue(c.Name(), -c.Value());
    return result;
}

Currencies Currencies::operator-() const {
    Currencies result(*this);
    for (Entry& entry : result._entries) entry.Value = -entry.Value;
    return result;
}

Currencies operator*(const Currencies& a, const Decimal& m) {
    Currencies result(a);
    for (auto& entry : result._entries) entry.Value = entry.Value * m;
    return result;
}

// The division happens once per entry, so an empty collection comes back empty even when m is 0.
Currencies operator/(const Currencies& a, const Decimal& m) {
    Currencies result(a);
    for (auto& entry : result._entries) entry.Value = entry.Value / m;
    return result;
}

// With both absent the first test returns b, which is absent too. The dereferenced operands at the
// end select the plain operator, not this one again.
std::optional<Currencies> operator+(const std::optional<Currencies>& a, const std::optional<Currencies>& b) {
    if (!a) return b;
    if (!b) return a;
    return *a + *b;
}

// An absent a counts as an empty collection, so the result is always present, even when c is 0.
std::optional<Currencies> operator+(const std::optional<Currencies>& a, const Currency& c) {
    if (!a) return Currencies() + c;
    return *a + c;
}

std::optional<Currencies> operator-(const std::optional<Currencies>& a, const std::optional<Currencies>& b) {
    if (!a) return b ? std::optional<Currencies>(-*b) : std::nullopt;
    if (!b) return a;
    return *a - *b;
}

// Absent minus Gold 3 gives a collection holding Gold -3, matching how an absent left side is
// treated when subtracting a whole collection.
std::optional<Currencies> operator-(const std::optional<Currencies>& a, const Currency& c) {
    if (!a) return Currencies() - c;
    return *a - c;
}

std::optional<Currencies> operator-(const std::optional<Currencies>& a) {
    if (!a) return std::nullopt;
    return -*a;
}

std::optional<Currencies> operator*(const std::optional<Currencies>& a, const Decimal& m) {
    if (!a) return std::nullopt;
    return *a * m;
}

std::optional<Currencies> operator*(const Decimal& m, const std::optional<Currencies>& a) { return a * m; }

std::optional<Currencies> operator/(const std::optional<Currencies>& a, const Decimal& m) {
    if (!a) return std::nullopt;
    return *a / m;
}

}  // namespace kor
