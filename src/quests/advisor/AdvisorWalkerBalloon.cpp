/*
 * Refreshes the advice type before offering the balloon, and on a tap shows the advice and
 * remembers its type.
 */
#include "quests/advisor/AdvisorWalkerBalloon.h"

#include "analytics/Analytics.h"
#include "quests/advisor/CityAdvisor.h"

namespace kor {

bool AdvisorWalkerBalloon::IsAvailable() {
    if (!WalkerBalloon::IsAvailable()) return false;
    _cityAdvisor->UpdateAdvice();
    return !_shownAdviceType || *_shownAdviceType != _cityAdvisor->AdviceType();
}

void AdvisorWalkerBalloon::OnCollected() {
    WalkerBalloon::OnCollected();
    _cityAdvisor->Show();
    // Read after Show, which may have changed the type.
    _shownAdviceType = _cityAdvisor->AdviceType();
    Analytics::WalkerExclamationBalloonClicked(ToString(BalloonType()));
}

}  // namespace kor
