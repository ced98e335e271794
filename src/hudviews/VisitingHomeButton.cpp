#include "hudviews/VisitingHomeButton.h"

#include "presentation/hud/CurrencyAnimator.h"

namespace kor {

void VisitingHomeButton::Initialize() {
    HUDCurrencyTweenHelper::Initialize();
    SetActiveTweener(_iconTweener.Get());
}

void VisitingHomeButton::Activate() {
    _active = true;
    if (CurrencyAnimator::IsAvailable()) CurrencyAnimator::Instance()->SetOverrideAnimationTarget(FirstCurrencyAnimationTarget());
}

void VisitingHomeButton::Deactivate() {
    if (!_active) return;
    _active = false;
    if (CurrencyAnimator::IsAvailable()) CurrencyAnimator::Instance()->SetOverrideAnimationTarget(nullptr);
}

// The button counts nothing: the amounts earned on a visit are the game state's, shown at home.
void VisitingHomeButton::UpdateValue(const Decimal& /*value*/) {}

void VisitingHomeButton::OnDestroy() {
    Deactivate();
    HUDCurrencyTweenHelper::OnDestroy();
}

}  // namespace kor
