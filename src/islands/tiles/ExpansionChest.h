// A chest on a land block that pays tokens: it drops in when placed, idles in its locked or unlocked
// look (on land or water) as its land changes, and a tap on it once the land is owned opens it: it
// pays a random number of tokens between its configured bounds, which fly to their counter, and
// plays out and removes itself. Tapped while its land is locked it offers to buy the land.
//
// Collecting opens it through the land's command (OpenExpansionChest): the chest leaves the grid and
// the save with its tokens paid, at once and before its animation, so a save or a quit during the
// animation cannot pay it twice; the land's change then plays the opening (PlayOpening).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/events/EventHandlers.h"
#include "islands/ExpansionChestProperties.h"
#include "islands/tiles/GridTile.h"
#include "engine/particles/ParticleSystem.h"
#include "presentation/hud/CurrencyAnimationSource.h"
#include "presentation/hud/PlingManager.h"
#include "presentation/tweening/Tweener.h"

namespace kor {

class ExpansionBlock;

class ExpansionChest final : public GridTile, public engine::IPointerClickHandler {
public:
    enum class IdleLook { None, LockedLand, LockedWater, UnlockedLand, UnlockedWater };

    // Template side (not owned; any may be null): the animation source, the drop-in, the four idle
    // looks, and the exit that shrinks it away.
    void SetParts(CurrencyAnimationSource* currencyAnimationSource, tweening::Tweener* enterTweener,
                  engine::GameObject* lockedIdleObjectLand, engine::GameObject* lockedIdleObjectWater,
                  engine::GameObject* unlockedIdleObjectLand, engine::GameObject* unlockedIdleObjectWater,
                  tweening::Tweener* exitTweener);
    void SetPlingManager(PlingManager* plingManager) { _plingManager = plingManager; }
    // The coins thrown up when it opens (not owned; may be null).
    void SetCoinParticles(engine::ParticleSystem* coinParticles) { _coinParticles = coinParticles; }

    // The configuration must be an ExpansionChestProperties (another kind is an error).
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;
    // Binds the chest to its block (not owned): the start of its flying tokens, the look of its
    // cell; with `enter` it drops in first.
    void Initialize(ExpansionBlock& expansionBlock, bool enter);

    void SetIdleState(bool active, bool unlocked);
    IdleLook ShownIdleLook() const { return _idleLook; }
    bool Collecting() const { return _collecting; }
    bool Entering() const { return _enterAnimationRoutine.has_value(); }

    // Opens the chest: draws its tokens and opens it through the land's command (its tokens paid,
    // one icon flying from the chest), then shows their plings.
    void Collect();
    // The chest has been opened and taken off the grid: plays its opening and the coins, then goes.
    void PlayOpening();

    void OnPointerClick(engine::PointerEventData& eventData) override;

protected:
    void OnDestroy() override;

private:
    engine::Routine EnterAnimation();
    engine::Routine OpenAnimation();
    void OnCellUnlockedChanged(bool unlocked);
    bool AnchorUnlocked() const;
    bool AnchorOnWater() const;

    engine::Handle<PlingManager> _plingManager;
    engine::Handle<CurrencyAnimationSource> _currencyAnimationSource;
    engine::Handle<tweening::Tweener> _enterTweener;
    engine::Handle<engine::GameObject> _idleObjects[4];
    engine::Handle<tweening::Tweener> _exitTweener;
    engine::Handle<engine::ParticleSystem> _coinParticles;
    ExpansionBlock* _expansionBlock = nullptr;  // not owned
    const ExpansionChestProperties* _properties = nullptr;
    std::optional<engine::Coroutine> _enterAnimationRoutine;
    bool _collecting = false;
    bool _subscribed = false;
    IdleLook _idleLook = IdleLook::None;
};

}  // namespace kor
