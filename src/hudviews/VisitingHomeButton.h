// The visiting heads-up display's home button: while a visit runs, everything the player earns on the
// visited island flies to it (the currency animator's override target) and it bumps as icons land;
// it shows no amount of its own.
#pragma once

#include "presentation/hud/HUDCurrencyTweenHelper.h"

namespace kor {

class VisitingHomeButton final : public HUDCurrencyTweenHelper {
public:
    // Scene side: the icon's bump (not owned).
    void SetIconTweener(tweening::Tweener* tweener) { _iconTweener = tweener; }

    // Registers its flying-currency targets and takes the icon's bump as its own.
    void Initialize();
    // Every flying currency goes to this button's first target from now on, until Deactivate.
    void Activate();
    void Deactivate();
    bool IsActive() const { return _active; }

protected:
    void UpdateValue(const Decimal& value) override;
    void OnDestroy() override;

private:
    engine::Handle<tweening::Tweener> _iconTweener;
    engine::Handle<CurrencyAnimationTarget> _firstTarget;
    bool _active = false;
};

}  // namespace kor
