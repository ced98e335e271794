/*
 * Builds the two forms of request for the building popup: one keeps a handle to a placed building
 * and takes the properties from it, the other has properties alone and leaves its building handle
 * empty.
 */
#include "buildings/popup/BuildingPopupRequest.h"

#include "buildings/popup/BuildingPopup.h"

namespace kor {

BuildingPopupRequest::BuildingPopupRequest(KorBuilding& building, BuildingPopupContent content)
    : PopupRequest(PopupType::Of<BuildingPopup>(), false, true, true, false, DefaultHiddenHudRegion),
      _building(&building),
      _buildingProperties(building.BuildingProperties()),
      _content(content) {}

BuildingPopupRequest::BuildingPopupRequest(const kor::BuildingProperties& properties, BuildingPopupContent content)
    : PopupRequest(PopupType::Of<BuildingPopup>(), false, true, true, false, DefaultHiddenHudRegion),
      _buildingProperties(&properties),
      _content(content) {}

}  // namespace kor
