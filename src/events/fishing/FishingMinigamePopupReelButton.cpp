/*
 * Subscribes to the minigame's catch permission, shows it through the materials of face and icon,
 * and turns a press into a catch.
 */
#include "events/fishing/FishingMinigamePopupReelButton.h"

#include "engine/ui/Image.h"
#include "events/fishing/FishingMinigame.h"
#include "presentation/MaterialAssetCollection.h"

namespace kor {

void FishingMinigamePopupReelButton::Initialize(FishingMinigame& minigame) {
    // Drops any earlier subscription, so initialising again cannot leave the handler on the
    // previous minigame.
    Deinitialize();
    _minigame = &minigame;
    _minigameAlive = minigame.Lifetime();
    _minigame->CanCatchChangedEvent += _canCatchHandler;
    OnCanCatchChanged(_minigame->CanCatch());
}

void FishingMinigamePopupReelButton::Deinitialize() {
    // Must be read before the reset below: an expired _minigameAlive makes Minigame() return null,
    // and the handler would stay subscribed.
    FishingMinigame* minigame = Minigame();
    _minigame = nullptr;
    _minigameAlive.reset();
    if (minigame != nullptr) minigame->CanCatchChangedEvent -= _canCatchHandler;
}

void FishingMinigamePopupReelButton::OnCanCatchChanged(bool canCatch) {
    _greyed = !canCatch;
    const engine::Material* material =
        MaterialAssetCollection::Find(canCatch ? MaterialType::UITransparent : MaterialType::UITransparentGreyscale);
    if (_image != nullptr) _image->SetMaterial(material);
    if (_icon != nullptr) _icon->SetMaterial(material);
}

void FishingMinigamePopupReelButton::OnPointerDown(engine::PointerEventData& /*eventData*/) { Press(); }

void FishingMinigamePopupReelButton::Press() {
    // Asks the minigame afresh instead of trusting _greyed; once it is gone, a press does nothing.
    if (FishingMinigame* minigame = Minigame(); minigame != nullptr && minigame->CanCatch()) minigame->CatchFish();
}

}  // namespace kor
