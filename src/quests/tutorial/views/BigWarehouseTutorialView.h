// Shows the big-warehouse tutorial: two texts, then the pointer on its building (the island's camera
// held there), on the building popup's warehouse button, on the heads-up display's warehouse button,
// texts in the warehouse and the pointer on its first empty slot. It follows the tiles leaving the
// shown island's grid, so the tutorial re-aims when its building goes.
#pragma once

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"

namespace engine {
class RectTransform;
}

namespace kor {

class BigWarehouseTutorial;
class BuildingPopup;
class BuildingWarehousePopup;
class GridTile;
class IsometricGrid;

class BigWarehouseTutorialView final : public TutorialView {
public:
    // Set up with the scene: the warehouse button of the heads-up display and the two popups (not
    // owned; any may be none: nothing is pointed at there).
    void SetParts(engine::RectTransform* warehouseButton, BuildingPopup* buildingPopup,
                  BuildingWarehousePopup* buildingWarehousePopup);
    void Deinitialize() override;

    bool CanShow() const override;

protected:
    void Show() override;
    void Hide() override;
    void OnIslandChanged(IsometricIsland* isometricIsland) override;

private:
    BigWarehouseTutorial* Tutorial() const;
    void Unsubscribe();
    void OnTileRemoved(GridTile* tile);
    void OnContinue();

    engine::Handle<engine::RectTransform> _warehouseButton;
    engine::Handle<BuildingPopup> _buildingPopup;
    engine::Handle<BuildingWarehousePopup> _buildingWarehousePopup;
    engine::Handle<IsometricGrid> _subscribedGrid;
};

}  // namespace kor
