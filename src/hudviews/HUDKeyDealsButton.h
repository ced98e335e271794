// The heads-up display's key-deals button: opens the key-deals popup. Flying currencies may land on
// it (it bumps), but it shows no amount.
#pragma once

#include "engine/core/Handle.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class PopupManager;

class HUDKeyDealsButton final : public HUDCurrencyTweenHelper {
public:
    // Scene side (not owned; may be null).
    void SetIconTweener(tweening::Tweener* tweener) { _iconTweener = tweener; }
    // Not owned; the game outlives the scene.
    void Initialize(PopupManager& popupManager);
    void OnClicked();

protected:
    void UpdateValue(const Decimal& value) override;

private:
    engine::Handle<tweening::Tweener> _iconTweener;
    PopupManager* _popupManager = nullptr;  // not owned
};

}  // namespace kor
