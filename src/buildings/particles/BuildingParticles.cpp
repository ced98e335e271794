/*
 * Plays a background and a foreground particle system around a building's picture, once or in a
 * loop with random waits. Initialize fits both systems to a tile, and the sorting order can be
 * moved later without it. The loop is a coroutine guarded by _isLooping: the flag records that a
 * loop is wanted, the coroutine handle whether one is running, so a disabled object can resume its
 * loop when it is enabled again.
 */
#include "buildings/particles/BuildingParticles.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "islands/tiles/GridTile.h"
#include "islands/tiles/GridTileSpriteRenderer.h"

namespace kor {

namespace {

void SetOrder(engine::ParticleSystem* system, int sortingOrder) {
    if (system == nullptr) return;
    if (auto* renderer = system->GetGameObject().GetComponent<engine::ParticleSystemRenderer>())
        renderer->SetSortingOrder(sortingOrder);
}

}  // namespace

void BuildingParticles::SetParticleSystems(engine::ParticleSystem* background, engine::ParticleSystem* foreground) {
    _backgroundParticles = background;
    _foregroundParticles = foreground;
}

// A 3 by 2 footprint gives a local scale of (3, 2, 1). With no sprite the systems keep their
// sorting layers and the order falls back to 0, which puts them at -1 and 1.
void BuildingParticles::Initialize(const GridTile& gridTile) {
    const GridSize size = gridTile.Size();
    GetTransform().SetLocalScale({static_cast<float>(size.u), static_cast<float>(size.v), 1});
    const GridTileSpriteRenderer* tileRenderer = gridTile.GetGridTileSpriteRenderer();
    const engine::SpriteRenderer* sprite = tileRenderer != nullptr ? tileRenderer->SpriteRenderer() : nullptr;
    if (sprite != nullptr) {
        for (engine::ParticleSystem* system : {_backgroundParticles.Get(), _foregroundParticles.Get()}) {
            if (system == nullptr) continue;
            if (auto* renderer = system->GetGameObject().GetComponent<engine::ParticleSystemRenderer>())
                renderer->SetSortingLayerName(sprite->SortingLayerName());
        }
    }
    SetSortingOrder(sprite != nullptr ? sprite->SortingOrder() : 0);
}

void BuildingParticles::SetSortingOrder(int sortingOrder) {
    SetOrder(_backgroundParticles.Get(), sortingOrder - 1);
    SetOrder(_foregroundParticles.Get(), sortingOrder + 1);
}

void BuildingParticles::Play() {
    if (engine::ParticleSystem* background = _backgroundParticles.Get()) background->Play();
    if (engine::ParticleSystem* foreground = _foregroundParticles.Get()) foreground->Play();
    PlayedEvent.Invoke();
}

void BuildingParticles::Play(float minWaitTime, float maxWaitTime) {
    // Flag and limits are stored before the early return, so OnEnable can start the loop later. A
    // running loop finishes its present wait and draws the next one from the new limits.
    _isLooping = true;
    _minWaitTime = minWaitTime;
    _maxWaitTime = maxWaitTime;
    if (_playRoutine.IsRunning() || !IsActiveAndEnabled()) return;
    _playRoutine = StartCoroutine(PlayRoutine());
}

void BuildingParticles::Stop() {
    _isLooping = false;
    StopRoutine();
}

void BuildingParticles::StopRoutine() {
    if (_playRoutine.IsRunning()) StopCoroutine(_playRoutine);
    _playRoutine = {};
}

void BuildingParticles::OnEnable() {
    if (_isLooping && !_playRoutine.IsRunning()) _playRoutine = StartCoroutine(PlayRoutine());
}

// Leaves _isLooping set, unlike Stop, so that OnEnable starts the loop again, with a new full
// wait.
void BuildingParticles::OnDisable() { StopRoutine(); }

engine::Routine BuildingParticles::PlayRoutine() {
    while (true) {
        co_yield engine::WaitForSeconds(engine::Random::Range(_minWaitTime, _maxWaitTime));
        Play();
    }
}

}  // namespace kor
