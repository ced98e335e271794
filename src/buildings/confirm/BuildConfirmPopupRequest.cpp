/*
 * Fills in the shared request for each of the three ways to place a building, so that callers give
 * only what varies. The derived constructors fix the new, moving and camera flags, the cost and
 * the finish type where their kind leaves no choice, and the popup reads these back in Open to
 * choose between BeginMove and BeginBuild.
 */
#include "buildings/confirm/BuildConfirmPopupRequest.h"

#include <utility>

#include "buildings/KorBuilding.h"
#include "buildings/confirm/BuildConfirmPopup.h"

namespace kor {

// The properties are kept as a plain pointer and must outlive the request. The building is kept
// through a handle, so a queued move becomes invalid if its building is destroyed first.
BuildConfirmPopupRequest::BuildConfirmPopupRequest(KorBuilding* building, const kor::BuildingProperties* properties,
                                                   Currency cost, bool isNewBuilding, bool isMoving,
                                                   bool moveCameraToTarget, BuildFinishType finishType,
                                                   BuildConfirmed onBuildConfirmed)
    : PopupRequest(PopupType::Of<BuildConfirmPopup>(), true, false, false, true, HiddenHudRegionMask),
      _building(building),
      _buildingProperties(properties),
      _cost(std::move(cost)),
      _isNewBuilding(isNewBuilding),
      _isMoving(isMoving),
      _moveCameraToTarget(moveCameraToTarget),
      _finishType(finishType),
      _onBuildConfirmed(std::move(onBuildConfirmed)) {}

// There is no building yet, so the handle stays empty; with the moving flag off, IsValid asks for
// the properties alone.
BuildConfirmBuyPopupRequest::BuildConfirmBuyPopupRequest(const kor::BuildingProperties& properties, Currency cost,
                                                         bool isCashBuilding, BuildFinishType finishType,
                                                         BuildConfirmed onBuildConfirmed)
    : BuildConfirmPopupRequest(nullptr, &properties, std::move(cost), true, false, true, finishType,
                               std::move(onBuildConfirmed)),
      _isCashBuilding(isCashBuilding) {}

BuildConfirmMovePopupRequest::BuildConfirmMovePopupRequest(KorBuilding& building, bool moveCameraToTarget,
                                                           BuildConfirmed onBuildConfirmed)
    : BuildConfirmPopupRequest(&building, building.BuildingProperties(), Currency::Invalid, false, true,
                               moveCameraToTarget, BuildFinishType::Normal, std::move(onBuildConfirmed)) {}

// Read from the building when asked, not stored; false once the building is gone.
bool BuildConfirmMovePopupRequest::IsCashBuilding() const {
    KorBuilding* building = Building();
    return building != nullptr && building->WasBuiltWithCash();
}

// The cost is invalid because nothing is charged for the building itself. The new flag does double
// duty in the popup: it selects the warehouse list to search and decides whether a crane is
// needed.
BuildConfirmWarehousePopupRequest::BuildConfirmWarehousePopupRequest(const kor::BuildingProperties& properties,
                                                                     bool isNewBuilding, bool isCashBuilding,
                                                                     BuildConfirmed onBuildConfirmed,
                                                                     std::int32_t level)
    : BuildConfirmPopupRequest(nullptr, &properties, Currency::Invalid, isNewBuilding, false, true,
                               BuildFinishType::Warehouse, std::move(onBuildConfirmed)),
      _isCashBuilding(isCashBuilding),
      _level(level) {}

}  // namespace kor
