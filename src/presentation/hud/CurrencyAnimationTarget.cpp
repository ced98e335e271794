#include "presentation/hud/CurrencyAnimationTarget.h"

#include "presentation/hud/CurrencyAnimator.h"

namespace kor {

void CurrencyAnimationTarget::Initialize(ICurrencyAnimationTarget* target) {
    _target = target;
    if (CurrencyAnimator::IsAvailable()) CurrencyAnimator::Instance()->RegisterCurrencyTarget(_currencyType, *this);
}

void CurrencyAnimationTarget::OnDestroy() {
    // Only this target's own registration goes: a refused second target of the type leaves the
    // first one's in place.
    if (_target != nullptr && CurrencyAnimator::IsAvailable()) {
        CurrencyAnimator& animator = *CurrencyAnimator::Instance();
        if (animator.RegisteredTarget(_currencyType) == this) animator.UnregisterCurrencyTarget(_currencyType);
    }
    _target = nullptr;
}

}  // namespace kor
