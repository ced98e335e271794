/*
 * Builds sales from a push message or from saved data, and writes them back for saving. Both the
 * message parser and the server path in SaleManager turn a duration into a fixed end through
 * ExpirationIn, so a sale stores an instant and not a remaining time. The clock is read through
 * AntiCheatDateTime throughout.
 */
#include "events/offers/Sale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "events/SaleTypeExtensions.h"
#include "foundation/config/ParsingUtility.h"
#include "foundation/time/AntiCheatDateTime.h"

namespace kor {

namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Expects lower-case text and accepts the words in either order; other text gives none, which
// makes the message no sale.
std::optional<SaleType> PushSaleType(const std::string& value) {
    if (value == "cashsale" || value == "salecash") return SaleType::CashSale;
    if (value == "goldsale" || value == "salegold") return SaleType::GoldSale;
    if (value == "cashgoldsale" || value == "goldcashsale" || value == "salecashgold" || value == "salegoldcash")
        return SaleType::CashGoldSale;
    return std::nullopt;
}

}  // namespace

Sale::Sale(const StorageDictionary& storage)
    : _saleType(static_cast<kor::SaleType>(storage.Get<std::int32_t>(SaleTypeKey, 0))),
      _saleSource(static_cast<kor::SaleSource>(storage.Get<std::int32_t>(SaleSourceKey, 0))) {
    // A missing end reads as 0 ticks and so gives the same earliest instant as a value out of
    // range.
    const std::int64_t ticks = storage.Get<std::int64_t>(ExpirationKey, 0);
    // Ticks outside the calendar cannot come from this game: such a sale reads as long over.
    _expiration = ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks ? DateTime(ticks, DateTimeKind::Utc)
                                                                             : DateTime(0, DateTimeKind::Utc);
}

DateTime Sale::ExpirationIn(double seconds) {
    const DateTime now = AntiCheatDateTime::UtcNow();
    // Seconds left until the last representable instant; a tick is 100 nanoseconds, so 10,000,000
    // of them make a second.
    const double left = static_cast<double>(DateTime::MaxTicks - now.Ticks()) / 10'000'000.0;
    // Written as a negated comparison so that NaN is capped as well. 3600 passes and gives an end
    // one hour from now, while 1e12 seconds exceeds what a 64-bit tick count can hold and gives
    // the latest instant.
    if (!(seconds < left)) return DateTime(DateTime::MaxTicks, DateTimeKind::Utc);
    return now.AddSeconds(seconds);
}

std::optional<Sale> Sale::ParseFromFirebaseMessage(const std::map<std::string, std::string>& data) {
    std::optional<kor::SaleType> type;
    std::optional<DateTime> expiration;
    for (const auto& [rawKey, rawValue] : data) {
        const std::string key = Lower(rawKey);
        const std::string value = Lower(rawValue);
        if (key == "saletype" || key == "typesale") {
            // If both spellings of the key are present, the one later in the map's order decides,
            // even when its value is unknown and clears the type.
            type = PushSaleType(value);
        } else if (key == "saleduration" || key == "durationsale") {
            double seconds = 0;
            // A duration that is not a finite number is skipped and leaves an end already found in
            // place.
            if (ParsingUtility::TryParseDouble(value, seconds) && std::isfinite(seconds))
                expiration = ExpirationIn(seconds);
        }
    }
    if (!type || !expiration) return std::nullopt;
    return Sale(*expiration, *type, SaleSource::Firebase);
}

// Tests for containment and not equality, because one sale can cover cash and gold together.
bool Sale::IsCashSale() const { return SaleTypeExtensions::Contains(_saleType, SaleType::CashSale); }
bool Sale::IsGoldSale() const { return SaleTypeExtensions::Contains(_saleType, SaleType::GoldSale); }

std::string Sale::ToString() const {
    return "[Sale: " + kor::ToString(_saleType) + " (Expires in: " + (_expiration - AntiCheatDateTime::UtcNow()).ToString() +
           ")]";
}

StorageDictionary Sale::Serialize() const {
    StorageDictionary storage;
    // Just the ticks are stored; the constructor reads them back as UTC.
    storage.Set(ExpirationKey, _expiration.Ticks());
    storage.Set(SaleTypeKey, static_cast<std::int32_t>(_saleType));
    storage.Set(SaleSourceKey, static_cast<std::int32_t>(_saleSource));
    return storage;
}

}  // namespace kor
