// The balloon that pays silver keys: a uniform whole amount from the configured smallest to the
// largest, both included.
#pragma once

#include "buildings/balloons/WalkerBalloon.h"
#include "foundation/config/tiles/SilverKeyBalloonProperties.h"

namespace kor {

class SilverKeyBalloon final : public WalkerBalloon {
public:
    SilverKeyBalloon(const SilverKeyBalloonProperties& properties, const WalkerBalloonServices& services)
        : WalkerBalloon(properties, services), _silverKeyProperties(&properties) {}
    void OnCollected() override;

private:
    const SilverKeyBalloonProperties* _silverKeyProperties;  // not owned
};

}  // namespace kor
