// One flying currency icon: flies along its tweener's two position tracks from where it starts to
// its target's rectangle, tells the receiver when it leaves and when it arrives with what it carries,
// and then removes itself (after its frame animation has been switched off, when it has one). An
// icon with a particle system (a trail of sparkles or a burst) hides its picture on arrival and
// stays for the system's duration, so the particles play out.
#pragma once

#include "currency/Currency.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "presentation/hud/ICurrencyAnimationTarget.h"
#include "presentation/tweening/AnimatedSpriteBase.h"
#include "presentation/tweening/RectTransformTweenerTracks.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class FlyingCurrency final : public engine::Component {
public:
    FlyingCurrency() { SetReceivesFrameCalls(false); }

    // Template side (not owned; the animated sprite may be null). Listens to the tweener's end.
    void SetParts(engine::Image* currencyImage, tweening::Tweener* tweener,
                  tweening::RectTransformPositionXTweenerTrack* positionX,
                  tweening::RectTransformPositionYTweenerTrack* positionY, AnimatedSpriteBase* animatedSprite);

    // The optional trail or burst (not owned; null for none).
    void SetParticleSystem(engine::ParticleSystem* particleSystem) { _particleSystem = particleSystem; }

    engine::Image* CurrencyImage() const { return _currencyImage.Get(); }
    const Currency& CarriedCurrency() const { return _currency; }
    ICurrencyAnimationTarget* Target() const { return _target; }

    // Starts the flight from `start` (a world position) to the target's rectangle: the Woosh sound,
    // the tweener, then the receiver's FlyingCurrencyStartedPlaying.
    void PlayAnimation(const Currency& currency, engine::Vector3 start, const CurrencyAnimationTarget& target);

protected:
    void OnDestroy() override;

private:
    void OnArrived(tweening::Tweener& tweener);
    void Arrive();
    engine::Routine DestroyAfter(float seconds);

    engine::Handle<engine::Image> _currencyImage;
    engine::Handle<tweening::Tweener> _tweener;
    engine::Handle<tweening::RectTransformPositionXTweenerTrack> _positionX;
    engine::Handle<tweening::RectTransformPositionYTweenerTrack> _positionY;
    engine::Handle<AnimatedSpriteBase> _animatedSprite;
    engine::Handle<engine::ParticleSystem> _particleSystem;
    Currency _currency = Currency::Invalid;
    ICurrencyAnimationTarget* _target = nullptr;  // not owned
    bool _subscribed = false;
};

}  // namespace kor
