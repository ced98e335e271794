/*
 * Shows a building's upgrade sign on its read-only copy and keeps it sorted with that copy.
 * Initialize takes the sign over, fills in the levels once and subscribes to the wrapper's sorting
 * event, which from then on reaches the sign through OnSorted.
 */
#include "online/visiting/VisitingUpgradableBuildingView.h"

#include "buildings/UpgradableBuilding.h"
#include "buildings/upgradesign/UpgradeSign.h"
#include "economy/properties/BuildingProperties.h"
#include "islands/tiles/ReadOnlyWrapper.h"

namespace kor {

namespace {
using SortedHandler = Callback<void(std::int32_t order)>;
}

void VisitingUpgradableBuildingView::Initialize(const StorageDictionary& storage, ReadOnlyWrapper& wrapper,
                                                UpgradeSign& sign) {
    _wrapper = &wrapper;
    _sign = &sign;
    sign.GetTransform().SetParent(&wrapper.GetTransform(), false);
    sign.Initialize(wrapper, true);
    const auto* properties = dynamic_cast<const BuildingProperties*>(wrapper.Properties());
    _level = storage.Get<std::int32_t>(UpgradableBuilding::LevelKey, 0);
    // Properties of another type give a maximum of 0.
    _maximumLevel = properties != nullptr ? properties->MaximumLevel() : 0;
    sign.UpdateSign(wrapper.Mirrored(), _level, _maximumLevel);
    wrapper.SortingOrderUpdatedEvent.Add(SortedHandler::Bind(this, &VisitingUpgradableBuildingView::OnSorted));
}

// Sets exactly the order given. The step above the picture is added in OnSorted: a wrapper sorted
// at 12 puts the sign at 13.
void VisitingUpgradableBuildingView::UpdateSortingOrder(int order) {
    if (UpgradeSign* sign = _sign.Get()) sign->UpdateSortingOrder(order);
}

void VisitingUpgradableBuildingView::OnDestroy() {
    if (ReadOnlyWrapper* wrapper = _wrapper.Get())
        wrapper->SortingOrderUpdatedEvent.Remove(SortedHandler::Bind(this, &VisitingUpgradableBuildingView::OnSorted));
}

}  // namespace kor
