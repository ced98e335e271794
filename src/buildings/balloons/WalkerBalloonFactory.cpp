/*
 * Turns a configuration entry into a balloon object and hands it the shared services. The kinds
 * known here are built directly, while two others go through a table of registered creators. A
 * null result is a normal outcome: the spawner drops that entry and draws another.
 */
#include "buildings/balloons/WalkerBalloonFactory.h"

#include <string>

#include "buildings/balloons/CashWalkerBalloon.h"
#include "buildings/balloons/IslandAdviceWalkerBalloon.h"
#include "buildings/balloons/SilverKeyBalloon.h"
#include "buildings/balloons/UpgradeWalkerBalloon.h"
#include "buildings/balloons/XPWalkerBalloon.h"
#include "foundation/application/Log.h"

namespace kor {

// The table is indexed by the type's numeric value, and a value past its end is ignored.
// Registering again replaces the earlier creator. CreateBalloon reads the table for Advisor and
// FishingRod alone.
void WalkerBalloonFactory::SetCreator(WalkerBalloonType type, Creator creator) {
    const auto at = static_cast<std::size_t>(type);
    if (at < _creators.size()) _creators[at] = std::move(creator);
}

std::unique_ptr<WalkerBalloon> WalkerBalloonFactory::CreateBalloon(const WalkerBalloonProperties& properties) const {
    switch (properties.BalloonType()) {
        case WalkerBalloonType::Upgrade: return std::make_unique<UpgradeWalkerBalloon>(properties, _services);
        case WalkerBalloonType::Community: return std::make_unique<CommunityWalkerBalloon>(properties, _services);
        case WalkerBalloonType::Residential: return std::make_unique<ResidentialWalkerBalloon>(properties, _services);
        case WalkerBalloonType::Unemployed: return std::make_unique<UnemployedWalkerBalloon>(properties, _services);
        case WalkerBalloonType::Cash: return std::make_unique<CashWalkerBalloon>(properties, _services);
        case WalkerBalloonType::XP: return std::make_unique<XPWalkerBalloon>(properties, _services);
        case WalkerBalloonType::SilverKey:
            // The balloon reads its amounts from the derived configuration, so the entry's real
            // class is checked and not just its type value.
            if (const auto* silver = dynamic_cast<const SilverKeyBalloonProperties*>(&properties))
                return std::make_unique<SilverKeyBalloon>(*silver, _services);
            Log::Error("The silver key balloon " + properties.BaseKey() + " has no silver key amounts");
            return nullptr;
        case WalkerBalloonType::Advisor:
        case WalkerBalloonType::FishingRod: {
            const Creator& creator = _creators[static_cast<std::size_t>(properties.BalloonType())];
            // An unregistered creator gives null without a log entry, unlike the error cases
            // around it.
            return creator ? creator(properties, _services) : nullptr;
        }
    }
    Log::Error("Unknown balloonType: " + std::to_string(static_cast<std::int32_t>(properties.BalloonType())));
    return nullptr;
}

}  // namespace kor
