// The upgrade sign over a read-only copy of another player's upgradable building: the building's
// sign moved onto the copy, showing the stored level against the building's maximum, sorted just
// over the copy's picture.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class ReadOnlyWrapper;
class UpgradeSign;

class VisitingUpgradableBuildingView final : public engine::Component {
public:
    VisitingUpgradableBuildingView() { SetReceivesFrameCalls(false); }

    // `sign` is the building's own sign, moved under the wrapper (it is not destroyed with the
    // building it came from). Follows the wrapper's sorting.
    void Initialize(const StorageDictionary& storage, ReadOnlyWrapper& wrapper, UpgradeSign& sign);
    void UpdateSortingOrder(int order);
    UpgradeSign* Sign() const { return _sign.Get(); }
    int ShownLevel() const { return _level; }
    int ShownMaximumLevel() const { return _maximumLevel; }

protected:
    void OnDestroy() override;

private:
    void OnSorted(std::int32_t order) { UpdateSortingOrder(order + 1); }

    engine::Handle<ReadOnlyWrapper> _wrapper;
    engine::Handle<UpgradeSign> _sign;
    int _level = 0;
    int _maximumLevel = 0;
};

}  // namespace kor
