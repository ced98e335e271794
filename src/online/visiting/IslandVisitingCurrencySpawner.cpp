/*
 * Turns the count the manager allows into balloon icons on the grid's buildings and turns taps on
 * them into collected currency. Initialize stores its arguments, sorts the buildings and runs the
 * placing passes; Show then attaches the icon and records the building twice, in the manager for
 * later visits and in the local list for this one. The local list decides whether a tap counts.
 * Initialize has to come first, since the other steps use the manager, island and user id it sets.
 */
#include "online/visiting/IslandVisitingCurrencySpawner.h"

#include <algorithm>
#include <utility>

#include "buildings/icons/GridTileIconManager.h"
#include "buildings/icons/GridTileIconType.h"
#include "buildings/icons/IslandVisitingCurrencyGridTileIcon.h"
#include "engine/core/GameObject.h"
#include "foundation/utilities/Random.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/ReadOnlyWrapper.h"
#include "online/visiting/IslandVisitingCurrencyManager.h"

namespace kor {

void IslandVisitingCurrencySpawner::Initialize(IslandVisitingCurrencyManager& manager, IsometricGrid* grid,
                                               IslandId island, std::string userId) {
    _manager = &manager;
    _grid = grid;
    _island = island;
    _userId = std::move(userId);
    // Without a grid the arguments are still kept, but nothing is placed.
    if (_grid == nullptr) return;
    std::vector<ReadOnlyWrapper*> candidates = _grid->FindAll<ReadOnlyWrapper>();
    // The grid keeps its tiles by cell; its order is the cells' (row by row).
    std::sort(candidates.begin(), candidates.end(), [](const ReadOnlyWrapper* a, const ReadOnlyWrapper* b) {
        // The pair compares v first and u second, so the cell u=5, v=0 comes before u=0, v=1.
        return std::pair(a->Index().v, a->Index().u) < std::pair(b->Index().v, b->Index().u);
    });
    SpawnCurrencies(candidates);
}

void IslandVisitingCurrencySpawner::SpawnCurrencies(const std::vector<ReadOnlyWrapper*>& candidates) {
    if (_manager == nullptr || _manager->GetCurrencyData(_userId) == nullptr) return;
    const IslandVisitingCurrencyData& data = *_manager->GetCurrencyData(_userId);
    const auto& remembered = data.Island(_island).BuildingsShowingCurrency;
    // This one budget is shared by all three passes. With 3 allowed, one remembered building and
    // one commercial building, a single balloon is left for the last pass. Zero or a negative
    // count places nothing.
    std::int32_t count = _manager->GetCurrencyAmountRemaining(_userId, _island);
    using Kind = ReadOnlyWrapper::BuildingType;

    // The remembered set is the manager's own, and Show adds to it while balloons are placed. The
    // matches are therefore gathered into a separate list before the first one is shown.
    std::vector<ReadOnlyWrapper*> first;
    for (ReadOnlyWrapper* building : candidates)
        if (remembered.contains(building->UniqueIdentifier())) first.push_back(building);
    // Each pass takes its candidates from the end of its list.
    auto place = [&](std::vector<ReadOnlyWrapper*>& pass) {
        // Taking from the end means the last building in the list is served first. If A, B and C
        // are remembered and 2 balloons are allowed, C and B get them, while A stays remembered
        // without one.
        while (count > 0 && !pass.empty()) {
            ReadOnlyWrapper* building = pass.back();
            pass.pop_back();
            Show(*building);
            --count;
        }
    };
    place(first);
    std::vector<ReadOnlyWrapper*> commercial;
    // Built after the first pass has run, so that buildings which just got a balloon are left out
    // and none gets two.
    for (ReadOnlyWrapper* building : candidates)
        if (building->Type() == Kind::Commercial && !IsShowing(*building)) commercial.push_back(building);
    // A Fisher-Yates shuffle: each step swaps the last open position with a random one at or
    // before it. Four buildings need three swaps, with i going 4, 3, 2; an empty or single-entry
    // list needs none.
    for (std::size_t i = commercial.size(); i > 1; --i)
        std::swap(commercial[i - 1], commercial[static_cast<std::size_t>(Random::Range(0, static_cast<int>(i)))]);
    place(commercial);
    std::vector<ReadOnlyWrapper*> others;
    // Commercial buildings pass this filter too, but any budget left at this point means the pass
    // before has already used them all up.
    for (ReadOnlyWrapper* building : candidates)
        if (!building->IsOfType({Kind::Unknown, Kind::Scenery}) && !IsShowing(*building)) others.push_back(building);
    place(others);
}

void IslandVisitingCurrencySpawner::Show(ReadOnlyWrapper& building) {
    if (auto* icons = building.GetGameObject().GetComponent<GridTileIconManager>()) {
        // The icon's callback holds handles instead of plain pointers, because the spawner or the
        // building may be gone by the time of the tap; the tap then does nothing.
        engine::Handle<IslandVisitingCurrencySpawner> self(this);
        engine::Handle<ReadOnlyWrapper> target(&building);
        auto onClick = [self, target] {
            IslandVisitingCurrencySpawner* spawner = self.Get();
            ReadOnlyWrapper* wrapper = target.Get();
            if (spawner != nullptr && wrapper != nullptr) spawner->OnCurrencyBalloonClicked(*wrapper);
        };
        if (auto* icon = icons->SetIcon<IslandVisitingCurrencyGridTileIcon>(GridTileIconType::IslandVisitingCollect))
            icon->Initialize(onClick, _manager->Currency());
    }
    _manager->ShowCurrency(_userId, _island, building.UniqueIdentifier());
    _showing.emplace_back(&building);
}

bool IslandVisitingCurrencySpawner::IsShowing(const ReadOnlyWrapper& building) const {
    // Compares object identity, not identifiers. The handle of a destroyed building yields null,
    // which matches no building.
    return std::any_of(_showing.begin(), _showing.end(),
                       [&building](const engine::Handle<ReadOnlyWrapper>& shown) { return shown.Get() == &building; });
}

std::vector<ReadOnlyWrapper*> IslandVisitingCurrencySpawner::ShowingBuildings() const {
    std::vector<ReadOnlyWrapper*> showing;
    // Buildings destroyed since they got their balloon are skipped, so the result can be shorter
    // than the stored list.
    for (const engine::Handle<ReadOnlyWrapper>& shown : _showing)
        if (ReadOnlyWrapper* building = shown.Get()) showing.push_back(building);
    return showing;
}

void IslandVisitingCurrencySpawner::OnCurrencyBalloonClicked(ReadOnlyWrapper& building) {
    // The entry is erased below, so a second tap on the same building stops here and is not paid
    // again.
    if (!IsShowing(building)) return;
    // The result is not looked at: the balloon goes away even when a cap refuses the payment. In
    // that case the manager still remembers the building, and while the friend's data lasts the
    // next visit tries it first.
    if (_manager != nullptr) _manager->CollectCurrency(_userId, _island, building.UniqueIdentifier(), &building);
    std::erase_if(_showing, [&building](const engine::Handle<ReadOnlyWrapper>& shown) { return shown.Get() == &building; });
    if (auto* icons = building.GetGameObject().GetComponent<GridTileIconManager>())
        icons->RemoveIcon(GridTileIconType::IslandVisitingCollect);
}

}  // namespace kor
