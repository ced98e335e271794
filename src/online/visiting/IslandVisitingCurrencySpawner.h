// Places the visiting currency's balloons on a visited friend's island when it is built, as many as
// the island may show now: first on the buildings that showed one before (a repeated visit), then on
// commercial buildings in random order, then on any other building in the grid's order. A tap on a
// balloon collects it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "economy/properties/IslandId.h"

namespace kor {

class IsometricGrid;
class IslandVisitingCurrencyManager;
class ReadOnlyWrapper;

class IslandVisitingCurrencySpawner final : public engine::Component {
public:
    IslandVisitingCurrencySpawner() { SetReceivesFrameCalls(false); }

    // Keeps them (not owned; the manager outlives the island, the grid is the island's) and places
    // the balloons at once on the grid's read-only buildings.
    void Initialize(IslandVisitingCurrencyManager& manager, IsometricGrid* grid, IslandId island, std::string userId);
    // The three passes over the candidates (in the grid's order).
    void SpawnCurrencies(const std::vector<ReadOnlyWrapper*>& candidates);
    // Collects the building's balloon and takes it off.
    void OnCurrencyBalloonClicked(ReadOnlyWrapper& building);

    // The buildings showing a balloon now, in the order they got it.
    std::vector<ReadOnlyWrapper*> ShowingBuildings() const;
    bool IsShowing(const ReadOnlyWrapper& building) const;

private:
    void Show(ReadOnlyWrapper& building);

    IslandVisitingCurrencyManager* _manager = nullptr;  // not owned
    IsometricGrid* _grid = nullptr;                     // not owned
    IslandId _island = IslandId::None;
    std::string _userId;
    std::vector<engine::Handle<ReadOnlyWrapper>> _showing;
};

}  // namespace kor
