// One friend's balloons of the visiting currency: for each of the nine islands how many are left and
// on which buildings they were shown (so that a repeated visit shows them on the same buildings),
// valid until its expiration on the trusted UTC clock.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "economy/properties/IslandId.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/values/DateTime.h"

namespace kor {

class IslandVisitingCurrencyData {
public:
    static constexpr std::string_view CurrenciesPerIslandKey = "CurrenciesPerIsland";
    static constexpr std::string_view ExpirationKey = "Expiration";
    static constexpr std::string_view AmountKey = "Amount";
    static constexpr std::string_view BuildingsShowingCurrencyKey = "BuildingsShowingCurrency";

    struct IslandCurrencyData {
        std::int32_t Amount = 0;  // balloons left
        std::set<std::string> BuildingsShowingCurrency;
    };

    IslandVisitingCurrencyData() = default;
    explicit IslandVisitingCurrencyData(DateTime expiration) : _expiration(expiration) {}
    // Stored form; without an expiration the data counts as expired at `now`.
    IslandVisitingCurrencyData(const StorageDictionary& storage, DateTime now);
    StorageDictionary Serialize() const;

    bool IsValid(DateTime utcNow) const { return utcNow < _expiration; }
    DateTime Expiration() const { return _expiration; }
    IslandCurrencyData& Island(IslandId island) { return _islands.at(static_cast<std::size_t>(island)); }
    const IslandCurrencyData& Island(IslandId island) const { return _islands.at(static_cast<std::size_t>(island)); }

private:
    std::array<IslandCurrencyData, 9> _islands;
    DateTime _expiration;
};

}  // namespace kor
