// What the build confirmation is asked to place and how it is paid: the building to move, or the
// properties (and template) of the building to build, the price shown and charged, and the finish
// path. Enqueued first in the queue, never dismissable, without the modal background (the island
// stays in sight and takes the drags), hiding every heads-up-display region but the level, the
// population bars, the magnifying glass and the visiting info. The kinds: BuildConfirmBuyPopupRequest,
// BuildConfirmMovePopupRequest, BuildConfirmWarehousePopupRequest.
#pragma once

#include <functional>

#include "buildings/confirm/BuildFinishType.h"
#include "currency/Currency.h"
#include "engine/core/Handle.h"
#include "presentation/popups/PopupRequest.h"

namespace kor {

class BuildingProperties;
class KorBuilding;

class BuildConfirmPopupRequest : public PopupRequest {
public:
    static constexpr HUDRegionType HiddenHudRegionMask = static_cast<HUDRegionType>(96250);
    // Run with the placed building once it has landed on the grid.
    using BuildConfirmed = std::function<void(KorBuilding& building)>;

    // The building to move (none for a new one) and the properties of the one to place.
    KorBuilding* Building() const { return _building.Get(); }
    const kor::BuildingProperties* BuildingProperties() const { return _buildingProperties; }
    const Currency& Cost() const { return _cost; }
    bool IsNewBuilding() const { return _isNewBuilding; }
    bool IsMoving() const { return _isMoving; }
    bool MoveCameraToTarget() const { return _moveCameraToTarget; }
    BuildFinishType FinishType() const { return _finishType; }
    const BuildConfirmed& OnBuildConfirmed() const { return _onBuildConfirmed; }
    virtual bool IsCashBuilding() const = 0;

    // A move whose building is gone, or a build without properties, has nothing to place.
    bool IsValid() const override { return _buildingProperties != nullptr && (!_isMoving || _building.IsAlive()); }

protected:
    BuildConfirmPopupRequest(KorBuilding* building, const kor::BuildingProperties* properties, Currency cost,
                             bool isNewBuilding, bool isMoving, bool moveCameraToTarget, BuildFinishType finishType,
                             BuildConfirmed onBuildConfirmed);

private:
    engine::Handle<KorBuilding> _building;
    const kor::BuildingProperties* _buildingProperties;  // not owned: the configuration's
    Currency _cost;
    bool _isNewBuilding;
    bool _isMoving;
    bool _moveCameraToTarget;
    BuildFinishType _finishType;
    BuildConfirmed _onBuildConfirmed;
};

// A building bought from the building popup: at `cost`, finished normally or at once.
class BuildConfirmBuyPopupRequest final : public BuildConfirmPopupRequest {
public:
    BuildConfirmBuyPopupRequest(const kor::BuildingProperties& properties, Currency cost, bool isCashBuilding,
                                BuildFinishType finishType, BuildConfirmed onBuildConfirmed = {});
    bool IsCashBuilding() const override { return _isCashBuilding; }

private:
    bool _isCashBuilding;
};

// A placed building moved to another cell: free.
class BuildConfirmMovePopupRequest final : public BuildConfirmPopupRequest {
public:
    BuildConfirmMovePopupRequest(KorBuilding& building, bool moveCameraToTarget, BuildConfirmed onBuildConfirmed = {});
    bool IsCashBuilding() const override;
};

// A building placed from the warehouse: free; a new one waits for a crane.
class BuildConfirmWarehousePopupRequest final : public BuildConfirmPopupRequest {
public:
    // `level`: the warehouse entry's level (with the properties, the list and the cash flag it names
    // the entry the confirmation takes out of the warehouse).
    BuildConfirmWarehousePopupRequest(const kor::BuildingProperties& properties, bool isNewBuilding, bool isCashBuilding,
                                      BuildConfirmed onBuildConfirmed, std::int32_t level = 0);
    bool IsCashBuilding() const override { return _isCashBuilding; }
    std::int32_t Level() const { return _level; }

private:
    bool _isCashBuilding;
    std::int32_t _level;
};

}  // namespace kor
