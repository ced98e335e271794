// Puts balloons on an island's road agents: every frame, once the initial tutorial is over, when
// the next spawn time (game time) has come and fewer than MaxBalloons are out, it picks a free
// carrier and then configuration entries at random until one yields an available balloon, which it
// shows; either way the next attempt is 5 to 30 game seconds later. It owns the balloons it showed
// until they expire.
//
// One per normal island (visited islands have none), a component of the island's root.
#pragma once

#include <memory>
#include <vector>

#include "buildings/balloons/WalkerBalloonFactory.h"
#include "engine/core/Component.h"

namespace kor {

class IInitialTutorialState;
class IWalkerBalloonCarriers;
class Timing;

class WalkerBalloonSpawner : public engine::Component {
public:
    static constexpr double MinSpawnDelay = 5.0;
    static constexpr double MaxSpawnDelay = 30.0;
    static constexpr std::size_t MaxBalloons = 5;

    // Keeps the collaborators (not owned; they outlive the island) and owns the factory. The
    // properties are every balloon entry of the configuration.
    void Initialize(std::unique_ptr<WalkerBalloonFactory> factory, IWalkerBalloonCarriers& carriers,
                    const IInitialTutorialState& tutorial, Timing& timing,
                    std::vector<const WalkerBalloonProperties*> allBalloonProperties);

    // The per-frame test (Update calls it).
    void TrySpawn();

    const std::vector<std::shared_ptr<WalkerBalloon>>& ActiveBalloons() const { return _activeBalloons; }
    double NextSpawnTime() const { return _nextSpawnTime; }
    WalkerBalloonFactory* Factory() const { return _factory.get(); }

    ~WalkerBalloonSpawner() override;

protected:
    void Update() override { TrySpawn(); }
    void OnDestroy() override;

private:
    bool CanSpawn() const;
    void Spawn();
    void OnBalloonExpired(WalkerBalloon& balloon);
    void Release();

    std::unique_ptr<WalkerBalloonFactory> _factory;
    IWalkerBalloonCarriers* _carriers = nullptr;      // not owned
    const IInitialTutorialState* _tutorial = nullptr;  // not owned
    Timing* _timing = nullptr;                         // not owned
    std::vector<const WalkerBalloonProperties*> _allBalloonProperties;
    // The entries still to try in one attempt; kept so an attempt allocates nothing of its own.
    std::vector<const WalkerBalloonProperties*> _candidates;
    std::vector<std::shared_ptr<WalkerBalloon>> _activeBalloons;
    // Expired balloons, released at the next frame: the expiry may be running inside the balloon's
    // own routine or event, and later handlers of that event still reach it.
    std::vector<std::shared_ptr<WalkerBalloon>> _expiredBalloons;
    double _nextSpawnTime = 0;
};

}  // namespace kor
