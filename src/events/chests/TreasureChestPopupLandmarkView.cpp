/*
 * Shows one landmark at a time: Initialize with a building fills the picture and name, restarts
 * both tweeners and plays the drop sound, and SetActive switches the whole object along with its
 * header. Scene parts are held through handles and checked before use, so a part that is absent is
 * skipped. The continue click is passed to the callback given with the building.
 */
#include "events/chests/TreasureChestPopupLandmarkView.h"

#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "localization/LocalizedText.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/popups/PopupHeader.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

TreasureChestPopupLandmarkView::TreasureChestPopupLandmarkView() { SetReceivesFrameCalls(false); }

void TreasureChestPopupLandmarkView::SetParts(const Parts& parts) {
    _picture = engine::Handle<BuildingImage>(parts.Picture);
    _name = engine::Handle<LocalizedText>(parts.Name);
    _flash = engine::Handle<tweening::Tweener>(parts.Flash);
    _show = engine::Handle<tweening::Tweener>(parts.Show);
    _header = engine::Handle<PopupHeader>(parts.Header);
}

void TreasureChestPopupLandmarkView::Initialize(Timing& timing) {
    if (PopupHeader* header = _header.Get()) header->Initialize(timing);
}

// Keeps the address of the building, so the building must outlive its use through Building(). The
// new callback replaces the one from an earlier landmark.
void TreasureChestPopupLandmarkView::Initialize(const BuildingProperties& building, std::function<void()> onContinueClicked) {
    _onContinue = std::move(onContinueClicked);
    _building = &building;
    if (BuildingImage* picture = _picture.Get()) picture->Initialize(building, MaterialType::UIClip, ImageWidth);
    if (LocalizedText* name = _name.Get()) name->SetLocalizedString(building.LocalizedName());
    for (const auto* tweener : {&_flash, &_show}) {
        if (tweening::Tweener* t = tweener->Get()) {
            // Resetting before Play makes the flash and the growth start over when a second
            // landmark is shown.
            t->StopAndReset(false);
            t->Play();
        }
    }
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::TreasureChestItemDrop, false, 1.0f, DropSoundDelay);
}

void TreasureChestPopupLandmarkView::SetActive(bool active) {
    GetGameObject().SetActive(active);
    if (PopupHeader* header = _header.Get()) {
        if (active) {
            header->Play();
        } else {
            header->Stop();
        }
    }
}

void TreasureChestPopupLandmarkView::OnContinueClicked() {
    if (AudioManager::IsAvailable()) AudioManager::Instance()->PlayClip(Clip::ButtonClick);
    if (_onContinue) _onContinue();
}

}  // namespace kor
