/*
 * Fills the picture area of the building popup from either a building kind or a placed building.
 * Both Show overloads work on the parts handed in by SetParts, skip a part that is gone or was not
 * given, and share ShowSize for the footprint text. They differ in what the image is drawn from
 * and in the boosted mark, which a kind switches off and a placed building sets from its clamped
 * boost percentage.
 */
#include "buildings/popup/BuildingPopupIconContainer.h"

#include "buildings/KorBuilding.h"
#include "buildings/image/BuildingImage.h"
#include "economy/properties/BuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/UISpriteAssetCollection.h"
#include "localization/Localization.h"

namespace kor {

// The content changes only through Show, so no per-frame calls are needed.
BuildingPopupIconContainer::BuildingPopupIconContainer() { SetReceivesFrameCalls(false); }

void BuildingPopupIconContainer::SetParts(BuildingImage* image, engine::Text* sizeText, engine::GameObject* boostedMark) {
    _image = image;
    _sizeText = sizeText;
    _boostedMark = boostedMark;
}

void BuildingPopupIconContainer::Show(const BuildingProperties& properties) {
    if (BuildingImage* image = _image.Get()) image->Initialize(properties, MaterialType::UITransparent, MaxImageWidth);
    ShowSize(properties);
    // Switched off explicitly, because the placed building shown before may have left it on.
    if (engine::GameObject* mark = _boostedMark.Get()) mark->SetActive(false);
}

void BuildingPopupIconContainer::Show(const KorBuilding& building) {
    const BuildingProperties* properties = building.BuildingProperties();
    if (properties == nullptr) return;
    if (BuildingImage* image = _image.Get()) image->Initialize(building, MaterialType::UITransparent, MaxImageWidth);
    ShowSize(*properties);
    engine::GameObject* mark = _boostedMark.Get();
    if (mark == nullptr) return;
    const bool boosted = building.ClampedBoostPercentage() > 0;
    // The mark's picture is taken when it is first shown: the icon collection wakes with the game
    // scene, after the popup was built, and an image without a picture draws a plain white square.
    engine::Image* picture = mark->GetComponent<engine::Image>();
    // Once a picture is set this test fails, so the collection is asked only until it has given
    // one.
    if (boosted && picture != nullptr && picture->GetSprite() == nullptr && UISpriteAssetCollection::IsAvailable())
        picture->SetSprite(UISpriteAssetCollection::Instance()->GetSprite(UISpriteType::FiveStarIcon));
    mark->SetActive(boosted);
}

void BuildingPopupIconContainer::ShowSize(const BuildingProperties& properties) {
    engine::Text* text = _sizeText.Get();
    if (text == nullptr) return;
    text->SetText(Localization::Format("{0}x{1}", {Localization::Integer(properties.Size().u),
                                                  Localization::Integer(properties.Size().v)})
                      ->Translate());
}

}  // namespace kor
