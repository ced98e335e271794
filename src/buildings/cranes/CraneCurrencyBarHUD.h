// The crane counter of the heads-up display: free and owned cranes as "free/owned". The owned count
// starts at the cranes owned and grows as added cranes arrive flying ("Crane" icons), not at once;
// the free count follows every start and end of a job that holds cranes, and never shows below 0
// (a hired crane can take the use above the owned count).
#pragma once

#include <cstdint>

#include "engine/ui/Image.h"
#include "foundation/values/Decimal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "localization/LocalizedText.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class CraneManager;
class HUDRegion;

class CraneCurrencyBarHUD final : public HUDCurrencyTweenHelper {
public:
    // Scene side: the bump of the icon, the label and the icon's picture (not owned; the icon gets
    // the crane currency's picture once the game's pictures are loaded, at Initialize).
    void SetParts(tweening::Tweener* iconTweener, LocalizedText* currencyLabel, engine::Image* icon = nullptr) {
        _iconTweener = iconTweener;
        _currencyLabel = currencyLabel;
        _icon = icon;
    }

    // Registers the flying-crane targets, follows the manager's build count and shows the owned
    // cranes at once. The manager is not owned and must outlive the bar or be replaced by another
    // Initialize first.
    void Initialize(CraneManager& craneManager);

    const Decimal& CurrentValue() const { return _currentValue; }
    const Decimal& EndValue() const { return _endValue; }

    // The arrived cranes join the owned count: tweened when animated, at once otherwise.
    void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency, bool animateHudElement) override;

    // The bar's view under `parent` (the heads-up display's safe area), top left beside the city
    // bars: a panel with the crane icon, which receives the flying cranes, and the label. It belongs
    // to `region` (the balances' region, not owned), as a counter that stays while cranes fly to it.
    static CraneCurrencyBarHUD& Create(engine::GameObject& parent, HUDRegion& region);

protected:
    void UpdateValue(const Decimal& value) override;
    void OnDestroy() override;

private:
    void OnBuildCountChanged(std::int32_t used, std::int32_t total);
    void Unsubscribe();

    engine::Handle<tweening::Tweener> _iconTweener;
    engine::Handle<LocalizedText> _currencyLabel;
    engine::Handle<engine::Image> _icon;
    CraneManager* _craneManager = nullptr;  // not owned
    Decimal _currentValue;
    Decimal _endValue;
};

}  // namespace kor
