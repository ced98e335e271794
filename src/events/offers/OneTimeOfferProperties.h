// The configuration of the two one-time offers (a building and a treasure chest), which it keeps.
#pragma once

#include <memory>
#include <utility>

#include "events/offers/OneTimeOfferBuildingProperties.h"
#include "events/offers/OneTimeOfferTreasureChestProperties.h"

namespace kor {

// Move-only because of its unique pointers. Moving it leaves the two configuration objects at
// their addresses, so references handed out earlier stay valid while the new owner lives.
class OneTimeOfferProperties {
public:
    // Both pointers must be non-null: the getters dereference them without a check.
    OneTimeOfferProperties(std::unique_ptr<const kor::OneTimeOfferBuildingProperties> oneTimeOfferBuildingProperties,
                           std::unique_ptr<const kor::OneTimeOfferTreasureChestProperties> oneTimeOfferTreasureChestProperties)
        : _oneTimeOfferBuildingProperties(std::move(oneTimeOfferBuildingProperties)),
          _oneTimeOfferTreasureChestProperties(std::move(oneTimeOfferTreasureChestProperties)) {}

    // The getter has the same name as its return type and hides it inside the class, which is why
    // the types here are written with kor:: in front.
    const kor::OneTimeOfferBuildingProperties& OneTimeOfferBuildingProperties() const {
        return *_oneTimeOfferBuildingProperties;
    }
    const kor::OneTimeOfferTreasureChestProperties& OneTimeOfferTreasureChestProperties() const {
        return *_oneTimeOfferTreasureChestProperties;
    }

private:
    std::unique_ptr<const kor::OneTimeOfferBuildingProperties> _oneTimeOfferBuildingProperties;
    std::unique_ptr<const kor::OneTimeOfferTreasureChestProperties> _oneTimeOfferTreasureChestProperties;
};

}  // namespace kor
