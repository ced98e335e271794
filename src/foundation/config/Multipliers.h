// The server-tunable factors of prices and rewards. One object, owned by the web service and
// shared by every reader, so a factor the server sends takes effect at once. Every factor is at
// least 0.1 after loading and after every server answer; a new object holds 1 everywhere.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "foundation/values/Decimal.h"
#include "foundation/storage/IStorable.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/config/MultiplierType.h"
#include "foundation/config/ParsingUtility.h"

namespace kor {

class Multipliers : public IStorable {
public:
    struct Multiplier {
        Decimal Value = Decimal::One;
        std::string ServerKey;
    };

    static const Decimal DefaultModifierValue;  // 1
    static const Decimal MinumumModifierValue;  // 0.1

    // Every factor at 1.
    Multipliers();
    // Every factor read from its saved sub-dictionary (by enumeration name; 1 when absent), clamped.
    // A saved value that is no decimal is an error of the save tree.
    explicit Multipliers(const StorageDictionary& storage);

    // The factor of type; 1 (and a logged error) for a value outside the enumeration.
    Decimal GetMultiplier(MultiplierType type) const;

    // Takes the factors present in a server answer (by server key, invariant decimal text); a
    // missing or unparsable value keeps the factor; every factor ends clamped.
    // Map: OrderedStringDictionary or a std::map / std::unordered_map of strings.
    template <class Map>
    void HandlePullResponse(const Map& properties) {
        for (auto& multiplier : _multipliers)
            multiplier.Value = Clamp(ParsingUtility::Get(properties, multiplier.ServerKey, multiplier.Value));
    }

    // One decimal per factor, keyed by the enumeration name, in enumeration order.
    StorageDictionary Serialize() const override;

    // All factors in enumeration order.
    const std::array<Multiplier, MultiplierTypeCount>& MultipliersDict() const { return _multipliers; }

    static Decimal Clamp(const Decimal& value);

private:
    std::array<Multiplier, MultiplierTypeCount> _multipliers;
};

}  // namespace kor
