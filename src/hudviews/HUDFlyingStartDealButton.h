// The heads-up display's flying start deal: shown while the deal runs and has a product to sell,
// with the time left written every real second; it pops in as the deal starts. A tap opens the
// deal's popup.
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class FlyingStartDealManager;
class PopupManager;

class HUDFlyingStartDealButton final : public HUDCurrencyTweenHelper {
public:
    // Scene side (not owned; the tweener may be null).
    void SetParts(engine::GameObject* button, engine::Text* timer, tweening::Tweener* activation) {
        _button = button;
        _timer = timer;
        _activation = activation;
    }
    // Not owned; the game outlives the scene.
    void Initialize(FlyingStartDealManager& manager, PopupManager& popupManager);
    void OnClicked();

    bool Shown() const;
    std::string TimerText() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void UpdateValue(const Decimal& value) override;

private:
    void UpdateVisibility();
    void OnActiveChanged(bool active);
    engine::Routine TimerRoutine();
    void Unsubscribe();

    engine::Handle<engine::GameObject> _button;
    engine::Handle<engine::Text> _timer;
    engine::Handle<tweening::Tweener> _activation;
    FlyingStartDealManager* _manager = nullptr;  // not owned
    PopupManager* _popupManager = nullptr;       // not owned
    engine::Coroutine _routine;
};

}  // namespace kor
