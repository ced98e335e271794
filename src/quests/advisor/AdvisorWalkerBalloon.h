// The city advisor's walker balloon: a tap shows the advisor's advice. It is offered whenever its
// cooldowns allow, refreshing the advisor's advice type as it is asked; it remembers the type it
// showed, and would not offer the same advice again, but a fresh balloon is made for every attempt.
#pragma once

#include <optional>

#include "buildings/balloons/WalkerBalloon.h"
#include "quests/advisor/AdviceType.h"

namespace kor {

class CityAdvisor;

class AdvisorWalkerBalloon final : public WalkerBalloon {
public:
    // The advisor is not owned; it outlives the islands.
    AdvisorWalkerBalloon(const WalkerBalloonProperties& properties, const WalkerBalloonServices& services,
                         CityAdvisor& cityAdvisor)
        : WalkerBalloon(properties, services), _cityAdvisor(&cityAdvisor) {}

    bool IsAvailable() override;
    void OnCollected() override;

    const std::optional<AdviceType>& ShownAdviceType() const { return _shownAdviceType; }

private:
    CityAdvisor* _cityAdvisor;
    std::optional<AdviceType> _shownAdviceType;
};

}  // namespace kor
