// One running sale: which currencies' packs it lowers, where it came from, and the trusted-clock UTC
// instant at which it ends. Stored inside the sale manager's save as ticks, type and source.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "events/SaleType.h"
#include "events/offers/SaleSource.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"

namespace kor {

class Sale final : public IStorable {
public:
    static constexpr std::string_view ExpirationKey = "expiration";
    static constexpr std::string_view SaleTypeKey = "saleType";
    static constexpr std::string_view SaleSourceKey = "saleSource";

    Sale() = default;
    Sale(DateTime expiration, kor::SaleType saleType, kor::SaleSource saleSource)
        : _expiration(expiration), _saleType(saleType), _saleSource(saleSource) {}
    // Rebuilt from its stored form; missing values read as 0 (no type, no source, the earliest instant).
    explicit Sale(const StorageDictionary& storage);

    // A push message's key-value data as a sale (keys and values compared in lower case): its type
    // from "saletype"/"typesale", its end from "saleduration"/"durationsale" seconds from now. None
    // without either.
    static std::optional<Sale> ParseFromFirebaseMessage(const std::map<std::string, std::string>& data);
    // Trusted now plus `seconds`, held at the latest representable instant for a duration beyond it
    // (a server text is no reason to crash).
    static DateTime ExpirationIn(double seconds);

    DateTime Expiration() const { return _expiration; }
    kor::SaleType SaleType() const { return _saleType; }
    kor::SaleSource SaleSource() const { return _saleSource; }
    bool IsCashSale() const;
    bool IsGoldSale() const;

    // "[Sale: CashSale (Expires in: 00:59:59)]", for logs.
    std::string ToString() const;
    StorageDictionary Serialize() const override;

    bool operator==(const Sale& other) const {
        return _expiration == other._expiration && _saleType == other._saleType && _saleSource == other._saleSource;
    }

private:
    DateTime _expiration{};
    kor::SaleType _saleType = SaleType::None;
    kor::SaleSource _saleSource = SaleSource::None;
};

}  // namespace kor
