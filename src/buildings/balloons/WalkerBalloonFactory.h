// Makes the balloon of a configuration entry, by its balloon type. Kinds that belong to features
// above the buildings (the city advisor's, the fishing rod's) are made by creators those features
// register; until one is registered such an entry yields no balloon.
#pragma once

#include <array>
#include <memory>

#include "buildings/balloons/WalkerBalloon.h"
#include "buildings/balloons/WalkerBalloonServices.h"

namespace kor {

class WalkerBalloonFactory {
public:
    using Creator =
        Callback<std::unique_ptr<WalkerBalloon>(const WalkerBalloonProperties&, const WalkerBalloonServices&)>;

    explicit WalkerBalloonFactory(WalkerBalloonServices services) : _services(std::move(services)) {}

    // The creator of a kind made elsewhere (Advisor, FishingRod).
    void SetCreator(WalkerBalloonType type, Creator creator);

    // None for a type outside the enumeration (logged "Unknown balloonType: {0}"), for a silver-key
    // entry whose configuration is not a silver-key one (logged) and for a kind without its creator.
    std::unique_ptr<WalkerBalloon> CreateBalloon(const WalkerBalloonProperties& properties) const;

    const WalkerBalloonServices& Services() const { return _services; }

private:
    WalkerBalloonServices _services;
    std::array<Creator, 9> _creators;
};

}  // namespace kor
