/*
 * Ties the icon to one balloon: Initialize subscribes to its two events, a tap asks it to Collect,
 * and the events come back here as plings and as the icon's removal. The balloon is held weakly,
 * so it is locked again at each use. Forget undoes the subscriptions on re-initialization, expiry
 * and destruction alike.
 */
#include "buildings/balloons/WalkerBalloonView.h"

#include "buildings/balloons/WalkerBalloon.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/UISpriteAssetCollection.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/PlingManager.h"

namespace kor {

using ExpiredHandler = Callback<void(WalkerBalloon&)>;
using CollectedHandler = Callback<void(const Currency&, Clip)>;

void WalkerBalloonView::SetParts(engine::Image* image, engine::Button* button, CurrencyAnimationSource* currencySource,
                                 PlingManager* plings) {
    _image = image;
    _button = button;
    _currencySource = currencySource;
    _plings = plings;
}

void WalkerBalloonView::Initialize(const std::shared_ptr<WalkerBalloon>& balloon, const Timing& timing,
                                   OverlayManager* overlayManager, ExpireCallback expireCallback) {
    // Leaves an earlier balloon first; otherwise a reused icon would still react to the old one's
    // expiry.
    Forget();
    _balloon = balloon;
    _timing = &timing;
    _expireCallback = std::move(expireCallback);
    if (!balloon) return;
    balloon->ExpiredEvent += ExpiredHandler::Bind(this, &WalkerBalloonView::OnBalloonExpired);
    balloon->CurrenciesCollectedEvent += CollectedHandler::Bind(this, &WalkerBalloonView::OnCurrenciesCollected);
    if (CurrencyAnimationSource* source = _currencySource.Get()) source->Initialize(balloon.get());
    if (PlingManager* plings = _plings.Get(); plings != nullptr && overlayManager != nullptr)
        plings->Initialize(*overlayManager);
    if (engine::Image* image = _image.Get(); image != nullptr && UISpriteAssetCollection::IsAvailable())
        image->SetSprite(UISpriteAssetCollection::Instance()->GetWalkerBalloonSprite(balloon->BalloonType()));
    if (engine::Button* button = _button.Get()) button->SetInteractable(true);
    // Comes last, so that whatever the balloon raises from here on finds the handlers bound and
    // the picture set.
    balloon->Shown();
}

void WalkerBalloonView::OnClick() {
    // One tap is all a balloon takes, even while its removal plays.
    if (engine::Button* button = _button.Get()) button->SetInteractable(false);
    std::shared_ptr<WalkerBalloon> balloon = _balloon.lock();
    if (!balloon || balloon->Expired()) return;
    balloon->Collect();
}

void WalkerBalloonView::OnBalloonExpired(WalkerBalloon&) {
    // Moved to a local because the callback may take this icon away: Forget runs before it and no
    // member is touched after it. Without a callback the icon removes itself.
    ExpireCallback callback = std::move(_expireCallback);
    _expireCallback = {};
    Forget();
    if (callback) {
        callback();
        return;
    }
    Remove();
}

void WalkerBalloonView::OnCurrenciesCollected(const Currency& currency, Clip sound) {
    if (PlingManager* plings = _plings.Get(); plings != nullptr && _timing != nullptr)
        plings->ShowCurrencyPlings(*_timing, currency, sound);
}

void WalkerBalloonView::Forget() {
    if (std::shared_ptr<WalkerBalloon> balloon = _balloon.lock()) {
        // The handler to take off is named by the same object and method as in Initialize, so the
        // two pairs must stay in step.
        balloon->ExpiredEvent -= ExpiredHandler::Bind(this, &WalkerBalloonView::OnBalloonExpired);
        balloon->CurrenciesCollectedEvent -= CollectedHandler::Bind(this, &WalkerBalloonView::OnCurrenciesCollected);
    }
    _balloon.reset();
}

void WalkerBalloonView::OnDestroy() {
    Forget();
    _expireCallback = {};
}

}  // namespace kor
