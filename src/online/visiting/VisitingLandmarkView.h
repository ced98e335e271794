// The landmark of a visited island: its sparkles (moved onto the read-only copy) play again and again
// with a random wait of 20 to 30 s, and at each play the landmark pulses, then, half a second later,
// every building within its stored boost radius.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/storage/StorageDictionary.h"

namespace kor {

class BuildingParticles;
class IsometricGrid;
class ReadOnlyWrapper;

class VisitingLandmarkView final : public engine::Component {
public:
    VisitingLandmarkView() { SetReceivesFrameCalls(false); }

    // The grid is not owned and outlives the view (both belong to the visited island). `particles`
    // is the landmark's own, moved under the wrapper; may be null (no sparkles, no pulses).
    void Initialize(const StorageDictionary& storage, ReadOnlyWrapper& wrapper, IsometricGrid* grid,
                    BuildingParticles* particles);

    std::int32_t BoostRadius() const { return _boostRadius; }
    // The read-only buildings within the radius (not scenery, landmarks or unknown kinds), found on
    // first use and kept.
    const std::vector<engine::Handle<ReadOnlyWrapper>>& BuildingsInRange();
    // One play: the landmark pulses now, the buildings in range after the delay.
    void OnParticlesPlayed();

protected:
    void OnDestroy() override;

private:
    engine::Routine PulseBuildingsInRange();

    engine::Handle<ReadOnlyWrapper> _wrapper;
    engine::Handle<BuildingParticles> _particles;
    IsometricGrid* _grid = nullptr;  // not owned
    std::int32_t _boostRadius = 0;
    bool _rangeFound = false;
    std::vector<engine::Handle<ReadOnlyWrapper>> _buildingsInRange;
};

}  // namespace kor
