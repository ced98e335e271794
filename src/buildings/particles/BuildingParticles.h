// A particle player over a building that plays now and then: the sparkles a landmark gives off every
// 20 to 30 seconds while it boosts its neighbours. A background system draws behind the building and
// a foreground one in front; either may be missing. The first play of a loop comes after its first
// wait, so nothing plays at the moment a building is loaded or shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/messaging/Event.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace kor {

class GridTile;

class BuildingParticles : public engine::Component {
public:
    BuildingParticles() { SetReceivesFrameCalls(false); }

    // Template side (not owned: systems on this object or below it; either may be null).
    void SetParticleSystems(engine::ParticleSystem* background, engine::ParticleSystem* foreground);
    engine::ParticleSystem* BackgroundParticles() const { return _backgroundParticles.Get(); }
    engine::ParticleSystem* ForegroundParticles() const { return _foregroundParticles.Get(); }

    // Scales the effect to the tile's footprint and draws it around the tile's picture.
    void Initialize(const GridTile& gridTile);
    // Background at n - 1, foreground at n + 1.
    void SetSortingOrder(int sortingOrder);
    // Plays each system now, then raises PlayedEvent.
    void Play();
    // Plays again and again, each time after a random wait of min to max seconds of the engine's
    // scaled time. A loop already running keeps its waits; nothing starts while the object is not
    // active in the scene (it starts when it is enabled again).
    void Play(float minWaitTime, float maxWaitTime);
    // Ends the loop; particles already out finish on their own.
    void Stop();
    bool IsLooping() const { return _isLooping; }
    bool IsRoutineRunning() const { return _playRoutine.IsRunning(); }

    Event<void()> PlayedEvent;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine PlayRoutine();
    void StopRoutine();

    engine::Handle<engine::ParticleSystem> _backgroundParticles;
    engine::Handle<engine::ParticleSystem> _foregroundParticles;
    bool _isLooping = false;
    float _minWaitTime = 0;
    float _maxWaitTime = 0;
    engine::Coroutine _playRoutine;
};

}  // namespace kor
