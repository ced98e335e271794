// The heads-up display's crane offer: shown while an offer runs, with its time left written every
// real second; in the last minute the time blinks, white and red in turn. A tap opens the crane offer
// popup.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "presentation/hud/HUDCurrencyTweenHelper.h"

namespace kor {

class CraneOffer;
class CraneOfferManager;
class PopupManager;

class HUDCraneOffer final : public HUDCurrencyTweenHelper {
public:
    static constexpr int BlinkingDurationSeconds = 60;
    static constexpr engine::Color TimerNormalColor{1, 1, 1, 1};
    static constexpr engine::Color TimerBlinkColor{1, 0, 0, 1};

    // Scene side (not owned).
    void SetParts(engine::GameObject* offerGroup, engine::Text* timer) {
        _group = offerGroup;
        _timer = timer;
    }
    // Not owned; the game outlives the scene.
    void Initialize(CraneOfferManager& manager, PopupManager& popupManager);
    void OnClicked();

    bool Shown() const;
    engine::Color TimerColor() const;
    std::string TimerText() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void UpdateValue(const Decimal& value) override;

private:
    void UpdateShown();
    void OnOfferStarted(CraneOffer& offer);
    void OnOfferEnded();
    void Tick();
    engine::Routine TimerRoutine();
    void Unsubscribe();

    engine::Handle<engine::GameObject> _group;
    engine::Handle<engine::Text> _timer;
    CraneOfferManager* _manager = nullptr;  // not owned
    PopupManager* _popupManager = nullptr;  // not owned
    engine::Coroutine _routine;
    bool _blinkRed = false;
};

}  // namespace kor
