/*
 * Keeps a limited number of balloons on an island's road agents. Each TrySpawn that passes the
 * checks picks a free carrier, then draws configuration entries at random until one makes an
 * available balloon, and sets the time of the next attempt. The spawner owns a shown balloon until
 * it expires; the balloon's event then moves it to a second list, which the next TrySpawn empties.
 */
#include "buildings/balloons/WalkerBalloonSpawner.h"

#include <algorithm>

#include "buildings/balloons/IInitialTutorialState.h"
#include "buildings/balloons/IWalkerBalloonCarriers.h"
#include "engine/platform/Random.h"
#include "foundation/time/Timing.h"

namespace kor {

void WalkerBalloonSpawner::Initialize(std::unique_ptr<WalkerBalloonFactory> factory, IWalkerBalloonCarriers& carriers,
                                      const IInitialTutorialState& tutorial, Timing& timing,
                                      std::vector<const WalkerBalloonProperties*> allBalloonProperties) {
    _factory = std::move(factory);
    _carriers = &carriers;
    _tutorial = &tutorial;
    _timing = &timing;
    _allBalloonProperties = std::move(allBalloonProperties);
    // The lists get their full size up front: candidates are a copy of the configuration, and
    // CanSpawn keeps the active balloons within MaxBalloons.
    _candidates.reserve(_allBalloonProperties.size());
    _activeBalloons.reserve(MaxBalloons);
    _expiredBalloons.reserve(MaxBalloons);
}

WalkerBalloonSpawner::~WalkerBalloonSpawner() { Release(); }

void WalkerBalloonSpawner::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor; the second run finds empty lists and changes
// nothing. With the carriers and tutorial cleared, CanSpawn stays false afterwards.
void WalkerBalloonSpawner::Release() {
    // A balloon that expires later (its owner gone) must not call back into a spawner that is gone.
    for (const auto& balloon : _activeBalloons)
        balloon->ExpiredEvent.Remove(Callback<void(WalkerBalloon&)>::Bind(this, &WalkerBalloonSpawner::OnBalloonExpired));
    _activeBalloons.clear();
    _expiredBalloons.clear();
    _carriers = nullptr;
    _tutorial = nullptr;
}

bool WalkerBalloonSpawner::CanSpawn() const {
    return _tutorial != nullptr && _timing != nullptr && _carriers != nullptr && _factory != nullptr &&
           _tutorial->IsInitialTutorialFinished() && _nextSpawnTime <= _timing->GameTime() &&
           _activeBalloons.size() < MaxBalloons;
}

void WalkerBalloonSpawner::TrySpawn() {
    _expiredBalloons.clear();
    if (!CanSpawn()) return;
    Spawn();
    // The delay is drawn even when Spawn showed nothing, so a failed attempt also waits its turn.
    // At game time 100 with a drawn delay of 30, the next attempt can come from 130 on.
    _nextSpawnTime =
        _timing->GameTime() + static_cast<double>(engine::Random::Range(static_cast<float>(MinSpawnDelay),
                                                                        static_cast<float>(MaxSpawnDelay)));
}

void WalkerBalloonSpawner::Spawn() {
    const std::size_t freeCarriers = _carriers->FreeCarrierCount();
    if (freeCarriers == 0) return;
    const auto carrier = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(freeCarriers)));
    // Works on a copy, since entries are struck out as they fail. Drawing without putting back
    // gives each available entry an equal chance and ends after at most one try per entry: with 2
    // of 4 available, each of those two has one half.
    _candidates.assign(_allBalloonProperties.begin(), _allBalloonProperties.end());
    while (!_candidates.empty()) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_candidates.size())));
        std::unique_ptr<WalkerBalloon> balloon =
            _candidates[at] != nullptr ? _factory->CreateBalloon(*_candidates[at]) : nullptr;
        if (balloon != nullptr && balloon->IsAvailable()) {
            std::shared_ptr<WalkerBalloon> shown(std::move(balloon));
            // Listen before showing: the view's set-up starts the expiry, which may end at once.
            _activeBalloons.push_back(shown);
            shown->ExpiredEvent.Add(Callback<void(WalkerBalloon&)>::Bind(this, &WalkerBalloonSpawner::OnBalloonExpired));
            // ShowBalloon may expire the balloon before it returns, which moves it out of the
            // active list; the local pointer keeps it alive meanwhile.
            _carriers->ShowBalloon(carrier, shown);
            return;
        }
        // An unavailable balloon is simply dropped here; it holds no subscription past its end.
        _candidates.erase(_candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void WalkerBalloonSpawner::OnBalloonExpired(WalkerBalloon& balloon) {
    balloon.ExpiredEvent.Remove(Callback<void(WalkerBalloon&)>::Bind(this, &WalkerBalloonSpawner::OnBalloonExpired));
    auto it = std::find_if(_activeBalloons.begin(), _activeBalloons.end(),
                           [&balloon](const auto& active) { return active.get() == &balloon; });
    if (it == _activeBalloons.end()) return;
    // Expire is still running on this balloon when the event arrives, so dropping the last owner
    // here could destroy the object under its own call. The second list holds it until a later
    // TrySpawn or Release.
    _expiredBalloons.push_back(std::move(*it));
    _activeBalloons.erase(it);
}

}  // namespace kor
