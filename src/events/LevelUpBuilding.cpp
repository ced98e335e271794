/*
 * Fills one item of the level-up row from a building's configuration and opens that building's
 * preview on a tap. Initialize keeps plain pointers to the popup manager and the properties, and
 * OnClicked builds its request from them, so both must outlive the item. Scene parts are looked up
 * through their handles on each use, and a missing one is skipped.
 */
#include "events/LevelUpBuilding.h"

#include <memory>
#include <string>

#include "buildings/image/BuildingImage.h"
#include "buildings/popup/BuildingPopupRequest.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/properties/CommercialBuildingProperties.h"
#include "economy/properties/CommunityBuildingProperties.h"
#include "economy/properties/DecorationBuildingProperties.h"
#include "economy/properties/LandmarkBuildingProperties.h"
#include "economy/properties/ResidentialBuildingProperties.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "presentation/popups/PopupManager.h"
#include "presentation/widgets/styles/ButtonStyleView.h"

namespace kor {

namespace {

// The name of the building's kind of configuration, which names its item in the row.
std::string KindName(const BuildingProperties& properties) {
    // The first cast that succeeds decides the name; a kind not listed falls through to the base
    // name.
    if (dynamic_cast<const CommercialBuildingProperties*>(&properties) != nullptr) return "CommercialBuildingProperties";
    if (dynamic_cast<const ResidentialBuildingProperties*>(&properties) != nullptr) return "ResidentialBuildingProperties";
    if (dynamic_cast<const LandmarkBuildingProperties*>(&properties) != nullptr) return "LandmarkBuildingProperties";
    if (dynamic_cast<const CommunityBuildingProperties*>(&properties) != nullptr) return "CommunityBuildingProperties";
    if (dynamic_cast<const DecorationBuildingProperties*>(&properties) != nullptr) return "DecorationBuildingProperties";
    return "BuildingProperties";
}

}  // namespace

void LevelUpBuilding::Initialize(PopupManager& popupManager, std::int32_t level, const BuildingProperties& properties) {
    _popupManager = &popupManager;
    _properties = &properties;
    GetGameObject().SetName(KindName(properties) + ":" + properties.BaseKey());
    if (BuildingImage* picture = _picture.Get()) picture->Initialize(properties, MaterialType::UIClip, ImageWidth);
    const std::vector<std::int32_t>& unlocks = properties.UnlockLevels();
    // Only the first unlock level counts: with levels 3 and 8 the label shows at 3 and is hidden
    // at 8. An empty list hides it, and the check for empty must come first because front needs an
    // element.
    if (engine::GameObject* label = _newLabel.Get()) label->SetActive(!unlocks.empty() && unlocks.front() == level);
    if (engine::Text* name = _name.Get()) name->SetText(properties.LocalizedName()->Translate());
    if (ButtonStyleView* button = _shopButton.Get())
        button->ApplyStyle(properties.IsGoldBuilding() ? ButtonStyleType::ShopGold : ButtonStyleType::ShopGreen);
}

void LevelUpBuilding::OnClicked() {
    // A tap before Initialize has nothing to preview and is ignored.
    if (_popupManager == nullptr || _properties == nullptr) return;
    _popupManager->RequestPopup(std::make_shared<BuildingPopupRequest>(*_properties, BuildingPopupContent::Preview));
}

bool LevelUpBuilding::ShowsNewLabel() const {
    const engine::GameObject* label = _newLabel.Get();
    return label != nullptr && label->ActiveSelf();
}

}  // namespace kor
