/*
 * Drives the pulses of a visited landmark from its particles. Initialize moves the particles under
 * the wrapper and subscribes to their played event; each play pulses the landmark at once and
 * starts a routine that pulses the surrounding buildings after a delay. Wrapper, particles and
 * buildings are held by handles and looked up again at each use, so one that has gone is skipped.
 */
#include "online/visiting/VisitingLandmarkView.h"

#include "buildings/landmarks/KorLandmarkBuilding.h"
#include "buildings/particles/BuildingParticles.h"
#include "islands/grid/IsometricGrid.h"
#include "islands/tiles/ReadOnlyWrapper.h"

namespace kor {

namespace {
using PlayedHandler = Callback<void()>;
}

void VisitingLandmarkView::Initialize(const StorageDictionary& storage, ReadOnlyWrapper& wrapper, IsometricGrid* grid,
                                      BuildingParticles* particles) {
    _wrapper = &wrapper;
    _grid = grid;
    // A tile stored without this key gets radius 0. Set before the particles are checked, so
    // BuildingsInRange has its inputs even for a landmark without particles.
    _boostRadius = storage.Get<std::int32_t>(KorLandmarkBuilding::CurrentBoostTilesKey, 0);
    if (particles == nullptr) return;
    _particles = particles;
    particles->GetTransform().SetParent(&wrapper.GetTransform(), false);
    particles->Initialize(wrapper);
    // Subscribed before Play, so that no play can go by unheard.
    particles->PlayedEvent.Add(PlayedHandler::Bind(this, &VisitingLandmarkView::OnParticlesPlayed));
    particles->Play(KorLandmarkBuilding::ParticleMinWaitTime, KorLandmarkBuilding::ParticleMaxWaitTime);
}

const std::vector<engine::Handle<ReadOnlyWrapper>>& VisitingLandmarkView::BuildingsInRange() {
    if (_rangeFound) return _buildingsInRange;
    // Marked before the checks: a search without wrapper or grid also counts as done, and the list
    // then stays empty for good.
    _rangeFound = true;
    ReadOnlyWrapper* wrapper = _wrapper.Get();
    if (wrapper == nullptr || _grid == nullptr) return _buildingsInRange;
    using Kind = ReadOnlyWrapper::BuildingType;
    for (ReadOnlyWrapper* tile : _grid->FindInRange<ReadOnlyWrapper>(*wrapper, _boostRadius)) {
        if (!tile->IsOfType({Kind::Scenery, Kind::Landmark, Kind::Unknown})) _buildingsInRange.emplace_back(tile);
    }
    return _buildingsInRange;
}

void VisitingLandmarkView::OnParticlesPlayed() {
    ReadOnlyWrapper* wrapper = _wrapper.Get();
    if (wrapper == nullptr) return;
    wrapper->PulseColor(KorLandmarkBuilding::BoostPulseColor, KorLandmarkBuilding::PulseDuration);
    StartCoroutine(PulseBuildingsInRange());
}

engine::Routine VisitingLandmarkView::PulseBuildingsInRange() {
    co_yield engine::WaitForSeconds(KorLandmarkBuilding::BuildingParticlesDelay);
    for (const engine::Handle<ReadOnlyWrapper>& handle : BuildingsInRange()) {
        if (ReadOnlyWrapper* tile = handle.Get())
            tile->PulseColor(KorLandmarkBuilding::BoostPulseColor, KorLandmarkBuilding::PulseDuration);
    }
}

void VisitingLandmarkView::OnDestroy() {
    // The handler is bound to the same object and method as in Initialize, which is how the event
    // finds the entry to remove.
    if (BuildingParticles* particles = _particles.Get())
        particles->PlayedEvent.Remove(PlayedHandler::Bind(this, &VisitingLandmarkView::OnParticlesPlayed));
}

}  // namespace kor
