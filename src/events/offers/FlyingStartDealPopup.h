// The flying start deal's popup: the gold and cash of the starter package, what it is worth (the
// price of its dearer twin), the time left and the buy button with the store price. Bought through
// the scene's purchase flow; once the package has been granted the popup closes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedText.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/popups/Popup.h"

namespace kor {

class CurrencyAnimationSource;
class FlyingStartDealManager;
class QuenStoreProduct;

class FlyingStartDealPopup final : public Popup {
public:
    static constexpr const char* ScreenName = "flying_start_deal";
    static constexpr int WorthFontSize = 30;
    // Starts paying for a store product (the scene's purchase flow, which lies above the offers);
    // `collected` once it has been granted.
    using PurchaseStarter = std::function<void(const QuenStoreProduct& product, std::function<void()> collected)>;

    struct Parts {
        engine::Text* Gold = nullptr;
        engine::Text* Cash = nullptr;
        LocalizedText* Worth = nullptr;
        engine::Text* Price = nullptr;
        engine::Text* Timer = nullptr;
        // Where the granted package's currencies fly from (on the buy button).
        CurrencyAnimationSource* AnimationSource = nullptr;
    };

    static FlyingStartDealPopup& Create(engine::GameObject& popupCanvas);
    void SetParts(const Parts& parts);

    using Popup::Initialize;
    // Not owned; the game outlives the scene. The buy button stands for the manager as the start of
    // the package's flying currencies.
    void Initialize(FlyingStartDealManager& manager, PurchaseStarter startPurchase);

    std::string AnalyticsScreenName() const override { return ScreenName; }
    void Open(PopupRequestPtr request) override;
    void OnBuyClicked();

    std::string GoldText() const;
    std::string CashText() const;
    std::string PriceText() const;
    std::string TimerText() const;
    bool TimerShown() const;
    std::string WorthText() const;
    bool WorthShown() const;
    const CurrencyAnimationSource* AnimationSource() const { return _animationSource.Get(); }

protected:
    void Closed() override;

private:
    engine::Routine TimerRoutine();

    engine::Handle<engine::Text> _gold, _cash, _price, _timer;
    engine::Handle<LocalizedText> _worth;
    engine::Handle<CurrencyAnimationSource> _animationSource;
    FlyingStartDealManager* _manager = nullptr;  // not owned
    PurchaseStarter _startPurchase;
    engine::Coroutine _timerRoutine;
};

}  // namespace kor
