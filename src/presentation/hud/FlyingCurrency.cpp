/*
 * Carries one currency amount to a receiver and then destroys its own object. PlayAnimation stores
 * the amount and receiver, aims the position tracks and starts the tweener, whose end event leads
 * through OnArrived to Arrive. Arrive reports the amount, then either destroys the object or waits
 * for the particles. SetParts must come first, since it connects the tweener's end to the arrival.
 */
#include "presentation/hud/FlyingCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/tweening/Extensions.h"

namespace kor {

namespace {
using ArrivedHandler = tweening::Tweener::FinishedPlayingEventHandler;
}

void FlyingCurrency::SetParts(engine::Image* currencyImage, tweening::Tweener* tweener,
                              tweening::RectTransformPositionXTweenerTrack* positionX,
                              tweening::RectTransformPositionYTweenerTrack* positionY, AnimatedSpriteBase* animatedSprite) {
    _currencyImage = currencyImage;
    _tweener = tweener;
    _positionX = positionX;
    _positionY = positionY;
    _animatedSprite = animatedSprite;
    // The flag keeps a repeated call from adding the handler twice, and tells OnDestroy whether
    // there is one to remove.
    if (tweener != nullptr && !_subscribed) {
        tweener->FinishedPlaying.Add(ArrivedHandler::Bind(this, &FlyingCurrency::OnArrived));
        _subscribed = true;
    }
}

void FlyingCurrency::PlayAnimation(const Currency& currency, engine::Vector3 start, const CurrencyAnimationTarget& target) {
    _currency = currency;
    _target = target.Target();
    if (auto* x = _positionX.Get()) x->SetTarget(engine::Handle<engine::RectTransform>(target.Destination()));
    if (auto* y = _positionY.Get()) y->SetTarget(engine::Handle<engine::RectTransform>(target.Destination()));
    tweening::extensions::SetWorldPosition(GetTransform(), start);
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::Woosh);
    if (tweening::Tweener* tweener = _tweener.Get()) tweener->Play();
    // The start is reported before a possible immediate arrival, so a receiver that counts icons
    // goes up before it goes down.
    if (_target != nullptr) _target->FlyingCurrencyStartedPlaying();
    // Without a tweener there is no flight: the icon arrives at once.
    if (_tweener.Get() == nullptr) Arrive();
}

void FlyingCurrency::OnArrived(tweening::Tweener&) { Arrive(); }

void FlyingCurrency::Arrive() {
    if (_target != nullptr) _target->FlyingCurrencyFinishedPlaying(_currency, true);
    // Clearing the receiver means a further arrival would deliver nothing.
    _target = nullptr;
    if (AnimatedSpriteBase* sprite = _animatedSprite.Get()) sprite->SetEnabled(false);
    engine::ParticleSystem* particles = _particleSystem.Get();
    if (particles == nullptr) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    if (engine::Image* image = _currencyImage.Get()) image->SetEnabled(false);
    // The wait runs as a routine of this object and needs it active, so an inactive icon is
    // removed right away.
    if (!GetGameObject().ActiveInHierarchy()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    StartCoroutine(DestroyAfter(particles->Main().Duration));
}

engine::Routine FlyingCurrency::DestroyAfter(float seconds) {
    co_yield engine::WaitForSeconds(seconds);
    engine::Object::Destroy(GetGameObject());
}

void FlyingCurrency::OnDestroy() {
    if (tweening::Tweener* tweener = _tweener.Get(); tweener != nullptr && _subscribed)
        tweener->FinishedPlaying.Remove(ArrivedHandler::Bind(this, &FlyingCurrency::OnArrived));
    _subscribed = false;
}

}  // namespace kor
