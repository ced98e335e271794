// The scene-wide animator of flying currencies: it hears every balance change and flies icons of
// each increase from the start point registered for the earning object to the counter registered
// for the currency type; the counter adds the amount when the last icon lands. An increase whose
// icons cannot fly (no icon template) is delivered to its counter at once; decreases never fly (the
// counters show them at once themselves).
//
// The composition root connects what lies above this library: the balance event of the game state,
// the island camera's view of island positions, the warehouse's and the cranes' announcements.
// Main thread only; the streams and the queued icons run as routines of this component.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "currency/Currencies.h"
#include "currency/CurrencyType.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "foundation/messaging/Event.h"
#include "foundation/utilities/SingletonComponent.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/CurrencyAnimationTarget.h"
#include "currency/FlyingCurrenciesData.h"
#include "presentation/hud/FlyingCurrency.h"

namespace engine {
class Sprite;
}

namespace kor {

class Timing;

class CurrencyAnimator final : public SingletonComponent<CurrencyAnimator> {
public:
    using BalanceChangedEvent = Event<void(const Currencies& oldBalance, const Currencies& newBalance,
                                           const FlyingCurrenciesData& data)>;
    using BalanceChangedEventHandler =
        Callback<void(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data)>;
    // Makes one icon of a currency type under the given parent (inactive or active) and returns it.
    using FlyingCurrencyPrefab = std::function<FlyingCurrency*(engine::Transform& parent)>;
    // A point of the loaded island as a screen point, through the island's camera; none when no
    // island is loaded.
    using IslandToScreen = std::function<std::optional<engine::Vector2>(engine::Vector3 worldPosition)>;

    CurrencyAnimator() { SetReceivesFrameCalls(false); }

    // Scene side: the icon template of a type (a later one of the same type replaces the earlier).
    void AddFlyingCurrencyPrefab(CurrencyType type, FlyingCurrencyPrefab prefab) { _prefabLookupTable[type] = std::move(prefab); }
    void SetIslandToScreen(IslandToScreen islandToScreen) { _islandToScreen = std::move(islandToScreen); }

    // Follows the balance changes (the event and the clock are not owned and must outlive the
    // animator; the game outlives the scene).
    void Initialize(BalanceChangedEvent& balanceChanged, const Timing& timing);

    // While set, every icon flies to this target, whatever its currency (not owned; null clears).
    void SetOverrideAnimationTarget(CurrencyAnimationTarget* target) { _overrideAnimationTarget = target; }
    CurrencyAnimationTarget* OverrideAnimationTarget() const { return _overrideAnimationTarget.Get(); }

    void RegisterCurrencySource(CurrencyAnimationSource& source);
    void UnregisterCurrencySource(CurrencyAnimationSource& source);
    // The first target of a type is kept; a later one is refused with a warning.
    void RegisterCurrencyTarget(CurrencyType type, CurrencyAnimationTarget& target);
    void UnregisterCurrencyTarget(CurrencyType type) { _animationTargets.erase(type); }
    CurrencyAnimationTarget* RegisteredTarget(CurrencyType type) const;
    std::size_t SourceCount() const { return _animationSources.size(); }

    // A balance change by `difference` (new minus old, every name of either balance).
    void CheckCurrencies(const Currencies& difference, const FlyingCurrenciesData& data);
    // A building went into the warehouse: one "Building" icon from the earn source, showing the
    // building's picture (not owned; null keeps the template's).
    void OnWarehouseBuildingAdded(const void* earnSource, const engine::Sprite* buildingSprite);
    // The crane count grew by delta: that many "Crane" icons, from no source.
    void OnCraneCountChanged(int delta);

    // Plays one icon of the currency from the source (none: from the animator's own position);
    // returns it, or none when no icon could fly (the amount is then delivered at once).
    FlyingCurrency* PlayAnimation(const Currency& currency, const CurrencyAnimationSource* source);

protected:
    void OnDestroy() override;

private:
    struct EarnedCurrency {
        Currency Earned;
        const void* EarnSource;
    };

    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const FlyingCurrenciesData& data);
    void PlayAnimations(const Currencies& difference, const FlyingCurrenciesData& data);
    engine::Routine StreamRoutine(Currency currency, FlyingCurrenciesData data);
    FlyingCurrency* PlayAnimationWithData(const Currency& currency, const FlyingCurrenciesData& data);
    CurrencyAnimationSource* FindSource(const void* earnSource) const;
    void Enqueue(const Currency& currency, const void* earnSource);
    engine::Routine QueuePlayback();
    engine::Vector3 StartPosition(const CurrencyAnimationSource* source) const;
    CurrencyAnimationTarget* TargetFor(const Currency& currency) const;

    std::map<CurrencyType, FlyingCurrencyPrefab> _prefabLookupTable;
    std::vector<engine::Handle<CurrencyAnimationSource>> _animationSources;
    std::map<CurrencyType, engine::Handle<CurrencyAnimationTarget>> _animationTargets;
    std::vector<EarnedCurrency> _animationQueue;
    engine::Coroutine _queuePlayback;
    bool _queueScheduled = false;
    engine::Handle<CurrencyAnimationTarget> _overrideAnimationTarget;
    IslandToScreen _islandToScreen;
    BalanceChangedEvent* _balanceChanged = nullptr;  // not owned
    const Timing* _timing = nullptr;                 // not owned
};

}  // namespace kor
