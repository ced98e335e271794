/*
 * Dresses a read-only copy of a building with what a visitor gets to see. The class of the source
 * tile decides the kind, which is stored on the wrapper; components are then added to the
 * wrapper's game object. Those views take their figures from the wrapper's stored tile, while
 * their particles and sign are objects taken from the source building.
 */
#include "online/visiting/ReadOnlyBuildingBehaviour.h"

#include "buildings/KorCommercialBuilding.h"
#include "buildings/KorCommunityBuilding.h"
#include "buildings/KorDecoration.h"
#include "buildings/KorResidentialBuilding.h"
#include "buildings/UpgradableBuilding.h"
#include "buildings/icons/GridTileIconManager.h"
#include "buildings/landmarks/KorLandmarkBuilding.h"
#include "engine/core/GameObject.h"
#include "online/visiting/VisitingLandmarkView.h"
#include "online/visiting/VisitingUpgradableBuildingView.h"
#include "presentation/hud/CurrencyAnimationSource.h"

namespace kor {

ReadOnlyWrapper::BuildingType ReadOnlyBuildingBehaviour::KindOf(const GridTile& source) {
    using Kind = ReadOnlyWrapper::BuildingType;
    // The first cast that succeeds wins, so a class deriving from two of these would count as the
    // earlier one.
    if (dynamic_cast<const KorLandmarkBuilding*>(&source) != nullptr) return Kind::Landmark;
    if (dynamic_cast<const KorCommercialBuilding*>(&source) != nullptr) return Kind::Commercial;
    if (dynamic_cast<const KorCommunityBuilding*>(&source) != nullptr) return Kind::Community;
    if (dynamic_cast<const KorResidentialBuilding*>(&source) != nullptr) return Kind::Residential;
    if (dynamic_cast<const KorDecoration*>(&source) != nullptr) return Kind::Decoration;
    return Kind::Unknown;
}

void ReadOnlyBuildingBehaviour::CopyBuildingBehaviour(ReadOnlyWrapper& wrapper, const GridTile& source,
                                                      IsometricGrid* grid) {
    engine::GameObject& object = wrapper.GetGameObject();
    object.AddComponent<GridTileIconManager>().Initialize(wrapper.TileContext().overlayManager);
    using Kind = ReadOnlyWrapper::BuildingType;
    const Kind kind = KindOf(source);
    // Has to come before the sign's condition below, which asks the wrapper for its kind through
    // IsOfType.
    wrapper.SetType(kind);
    const StorageDictionary& storage = wrapper.StoredTile();
    // The particles may be null; the view is added all the same and then simply plays nothing.
    if (const auto* landmark = dynamic_cast<const KorLandmarkBuilding*>(&source))
        object.AddComponent<VisitingLandmarkView>().Initialize(storage, wrapper, grid, landmark->LandmarkParticles());
    const auto* upgradable = dynamic_cast<const UpgradableBuilding*>(&source);
    // Separate from the landmark case, so a landmark that is upgradable and has a sign gets both
    // views.
    if (upgradable != nullptr && upgradable->GetUpgradeSign() != nullptr &&
        wrapper.IsOfType({Kind::Commercial, Kind::Community, Kind::Residential, Kind::Landmark})) {
        object.AddComponent<VisitingUpgradableBuildingView>().Initialize(storage, wrapper, *upgradable->GetUpgradeSign());
    }
    // Currencies collected from the copy start their flight at it.
    auto& currencySource = object.AddComponent<CurrencyAnimationSource>();
    currencySource.SetPositionType(CurrencyAnimPositionType::WorldPosition);
    currencySource.Initialize(&wrapper);
}

}  // namespace kor
