// The icon of a balloon over the road agent that carries it: the balloon kind's picture, which the
// player taps to collect it. Rewards fly from the icon and their plings rise from it. When the
// balloon ends (tapped or timed out) the carrier's expire callback takes the icon away.
//
// A tile icon of the WalkerBalloon kind, made from its template; it holds the balloon weakly (the
// spawner owns it).
#pragma once

#include <memory>

#include "buildings/icons/GridTileIcon.h"
#include "currency/Currency.h"
#include "engine/core/Handle.h"
#include "foundation/messaging/Callback.h"
#include "presentation/audio/Clip.h"

namespace engine {
class Button;
class Image;
}

namespace kor {

class CurrencyAnimationSource;
class OverlayManager;
class PlingManager;
class Timing;
class WalkerBalloon;

class WalkerBalloonView : public GridTileIcon {
public:
    using ExpireCallback = Callback<void()>;

    // Template side (not owned: components of the icon's object).
    void SetParts(engine::Image* image, engine::Button* button, CurrencyAnimationSource* currencySource,
                  PlingManager* plings);

    // Keeps the inputs (timing and overlays not owned; they outlive the island), follows the
    // balloon's events, makes the icon where its rewards fly from, shows the kind's picture and tells
    // the balloon it is shown.
    void Initialize(const std::shared_ptr<WalkerBalloon>& balloon, const Timing& timing,
                    OverlayManager* overlayManager, ExpireCallback expireCallback);

    // A tap: the icon takes no more taps; a live balloon is collected and expires.
    void OnClick();

    std::shared_ptr<WalkerBalloon> Balloon() const { return _balloon.lock(); }

protected:
    void OnDestroy() override;

private:
    void OnBalloonExpired(WalkerBalloon& balloon);
    void OnCurrenciesCollected(const Currency& currency, Clip sound);
    void Forget();

    engine::Handle<engine::Image> _image;
    engine::Handle<engine::Button> _button;
    engine::Handle<CurrencyAnimationSource> _currencySource;
    engine::Handle<PlingManager> _plings;
    std::weak_ptr<WalkerBalloon> _balloon;
    const Timing* _timing = nullptr;  // not owned
    ExpireCallback _expireCallback;
};

}  // namespace kor
