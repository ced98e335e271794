/*
 * Holds one factor per multiplier type, found by using the enumeration value as index. Factors
 * start at the default, may be replaced from a save, and are written back under their enumeration
 * names.
 */
#include "foundation/config/Multipliers.h"

#include "engine/core/Log.h"

namespace kor {

const Decimal Multipliers::DefaultModifierValue = Decimal::One;
// The digits 1 with a scale of 1, which is 0.1 exactly.
const Decimal Multipliers::MinumumModifierValue = Decimal::FromBits(1, 0, 0, false, 1);

Multipliers::Multipliers() {
    for (std::size_t i = 0; i < _multipliers.size(); ++i) {
        _multipliers[i].Value = DefaultModifierValue;
        _multipliers[i].ServerKey = std::string(ServerKeyOf(static_cast<MultiplierType>(i)));
    }
}

// Delegating first fills in the server keys, which are not part of the save.
Multipliers::Multipliers(const StorageDictionary& storage) : Multipliers() {
    for (std::size_t i = 0; i < _multipliers.size(); ++i) {
        std::string name = ToString(static_cast<MultiplierType>(i));
        _multipliers[i].Value = Clamp(storage.Get<Decimal>(name, DefaultModifierValue));
    }
}

Decimal Multipliers::GetMultiplier(MultiplierType type) const {
    auto index = static_cast<std::size_t>(type);
    // Negative values become huge indexes in the cast, so this check catches them as well.
    if (index >= _multipliers.size()) {
        engine::Log::Error("Multiplier of type '" + ToString(type) + "' could not be found");
        return DefaultModifierValue;
    }
    return _multipliers[index].Value;
}

StorageDictionary Multipliers::Serialize() const {
    StorageDictionary storage;
    for (std::size_t i = 0; i < _multipliers.size(); ++i)
        storage.Set(ToString(static_cast<MultiplierType>(i)), _multipliers[i].Value);
    return storage;
}

// Only a lower bound: 0.05 becomes 0.1, while 50 stays 50.
Decimal Multipliers::Clamp(const Decimal& value) { return Decimal::Max(value, MinumumModifierValue); }

}  // namespace kor
