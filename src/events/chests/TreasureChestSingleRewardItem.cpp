/*
 * Shows one flown-out reward and takes it away again. Initialize fills the parts, restarts the
 * appear tween and schedules the drop sound; Vanish plays the vanish tween, whose end calls
 * OnVanished, which destroys the whole game object. Parts are reached through handles and skipped
 * when absent, and the vanishing flag, once set, is never cleared, so an item vanishes once.
 */
#include "events/chests/TreasureChestSingleRewardItem.h"

#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "events/chests/TreasureChestView.h"
#include "events/rewards/RewardItemData.h"
#include "localization/LocalizedText.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/CurrencyView.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

TreasureChestSingleRewardItem::TreasureChestSingleRewardItem() { SetReceivesFrameCalls(false); }

void TreasureChestSingleRewardItem::SetParts(const Parts& parts) {
    _picture = engine::Handle<BuildingImage>(parts.Picture);
    _name = engine::Handle<LocalizedText>(parts.Name);
    _price = engine::Handle<CurrencyView>(parts.Price);
    _particles = engine::Handle<engine::GameObject>(parts.Particles);
    _appear = engine::Handle<tweening::Tweener>(parts.Appear);
    _vanish = engine::Handle<tweening::Tweener>(parts.Vanish);
}

void TreasureChestSingleRewardItem::Initialize(const RewardItemData& item) {
    const bool building = item.Building != nullptr;
    if (BuildingImage* picture = _picture.Get()) {
        if (building) {
            picture->Initialize(*item.Building, MaterialType::UITransparent, item.MaxImageWidth);
        } else {
            picture->Initialize(item.Sprite, nullptr, nullptr, MaterialType::UITransparent, item.MaxImageWidth);
        }
    }
    if (LocalizedText* name = _name.Get()) {
        // A building is labelled with its own localized name; for other items the data's text is
        // used.
        name->SetLocalizedString(building ? item.Building->LocalizedName() : item.Text);
    }
    if (CurrencyView* price = _price.Get()) {
        // The price view is switched off explicitly, so an item initialized first with a priced
        // building and then with a currency does not keep the old price.
        const bool shown = building && item.Price.IsValid();
        price->GetGameObject().SetActive(shown);
        if (shown) price->Initialize(item.Price);
    }
    if (engine::GameObject* particles = _particles.Get()) particles->SetActive(TreasureChestView::IsLandmark(item));
    if (tweening::Tweener* appear = _appear.Get()) {
        appear->StopAndReset(false);
        appear->Play();
    }
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::TreasureChestItemDrop, false, 1.0f, DropSoundDelay);
}

bool TreasureChestSingleRewardItem::PriceShown() const {
    const CurrencyView* price = _price.Get();
    return price != nullptr && price->GetGameObject().ActiveSelf();
}

void TreasureChestSingleRewardItem::Vanish() {
    // A second call would subscribe the handler again and restart the tween and its sound.
    if (_vanishing) return;
    _vanishing = true;
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::Woosh);
    tweening::Tweener* vanish = _vanish.Get();
    // With no tween there is no finish event to wait for, so the object goes at once.
    if (vanish == nullptr) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    // Subscribed before Play, so that even a tween that finishes immediately is heard.
    vanish->FinishedPlaying += _vanishHandler;
    vanish->StopAndReset(false);
    vanish->Play();
}

void TreasureChestSingleRewardItem::OnVanished(tweening::Tweener& tweener) {
    tweener.FinishedPlaying -= _vanishHandler;
    engine::Object::Destroy(GetGameObject());
}

void TreasureChestSingleRewardItem::OnDestroy() {
    // The handler is bound to this component. If the object is destroyed before the tween ends,
    // the subscription has to go, or the tweener could call into a dead component.
    if (tweening::Tweener* vanish = _vanish.Get()) vanish->FinishedPlaying -= _vanishHandler;
}

}  // namespace kor
