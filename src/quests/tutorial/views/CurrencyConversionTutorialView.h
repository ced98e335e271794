// Shows the currency-conversion tutorial: the announcement over the overlay, then the pointer on the
// commercial building to open (the island's camera held there while it shows), then the explanation
// beside the building's popup. It follows the tiles leaving the shown island's grid, so the tutorial
// re-aims when its building goes, and stops it on an island without a suitable building.
#pragma once

#include "engine/core/Handle.h"
#include "quests/tutorial/views/TutorialView.h"

namespace kor {

class CurrencyConversionTutorial;
class GridTile;
class IsometricGrid;

class CurrencyConversionTutorialView final : public TutorialView {
public:
    void Deinitialize() override;
    bool CanShow() const override;

protected:
    void Show() override;
    void Hide() override;
    void OnIslandChanged(IsometricIsland* isometricIsland) override;

private:
    CurrencyConversionTutorial* Tutorial() const;
    void Unsubscribe();
    void OnTileRemoved(GridTile* tile);
    void OnContinue();

    engine::Handle<IsometricGrid> _subscribedGrid;
};

}  // namespace kor
