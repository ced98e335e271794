// A building with levels: a timed upgrade paid in cash (holding cranes while it runs), an instant
// upgrade paid in gold, key rewards for upgrading, the per-level picture and the upgrade sign on it.
//
// Saved beside the building's keys: "level" and, while an upgrade runs, "UpgradeUpspeedableProcess".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "buildings/Building.h"
#include "city/commands/UpgradeBuilding.h"
#include "currency/Currencies.h"
#include "currency/Currency.h"
#include "economy/state/AbstractState.h"

namespace engine {
class Sprite;
}

namespace kor {

class UpgradeSign;

class UpgradableBuilding : public Building {
public:
    static constexpr std::string_view LevelKey = TileRecord::LevelKey;
    static constexpr std::string_view UpgradeProcessKey = TileRecord::UpgradeProcessKey;
    // The player level from which a building at level 0 shows its sign (when its upgrade is affordable).
    static constexpr std::int32_t MinUpgradeSignLevel = 10;

    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    std::int32_t CurrentLevel() const { return _currentLevel; }
    // Also into the saved state, where the upgrade command reads it.
    void SetCurrentLevel(std::int32_t level);
    // The level the player reads.
    virtual std::int32_t DisplayLevel() const { return _currentLevel; }
    std::int32_t MaximumLevel() const;
    bool IsUpgrading() const { return _upgradeUpspeedableProcess != nullptr; }
    const UpspeedableProcess* UpgradeProcess() const { return _upgradeUpspeedableProcess.get(); }

    // The upgrade command's query finds the building upgradable, price and cranes aside: it lives its
    // normal life, no upgrade, demolition or conversion runs, and a level is left (an activatable
    // building waiting for its activation always has one).
    virtual bool CanUpgrade() const;
    // Why not: none when CanUpgrade, else the text of the query's refusal ("the last level"; none for
    // a refusal no text is shown for).
    ILocalizedStringPtr ReasonWhyCantUpgrade() const;

    // The per-level values; a level beyond a list reuses its last entry.
    virtual Currency UpgradeCost() const;
    virtual Currency UpgradeInstantCost() const;
    Currency UpgradeCashReward() const;
    Currency UpgradeGoldReward() const;
    std::int32_t UpgradeDuration() const;

    // ---- Level icons
    // Whether every building shows its level over it (the heads-up display's upgrades toggle); off at
    // start, not saved.
    static bool LevelIconsActive() { return _levelIconsActive; }
    // Switches the level icons of all buildings; a change raises ToggleLevelIconEvent.
    static void ToggleLevelIcons(bool active);
    static inline Event<void(bool active)> ToggleLevelIconEvent;
    // The level icon with `level` while level icons are on, the building has levels, is not being
    // built and no upgrade runs; it goes when they are off or an upgrade runs.
    virtual void UpdateLevelIcon(std::int32_t level);

    // The timed upgrade through the upgrade command: asks for its cranes (the hire of an extra one is
    // offered when they are busy), then pays its cash price, starts the timer and saves in one go.
    // Without enough cash the more-cash-or-gold popup offers what is missing, and the offer chosen
    // there is paid by the command executed again (refused, and so not charged, when the building
    // can no longer be upgraded). A declined hire or offer changes nothing.
    void StartUpgrade();
    // The instant upgrade for gold through the same command: no crane, no timer, the next level at once.
    void UpgradeImmediately();

    // The picture of a level, from level 0 (set by the building template; none: the building keeps
    // the picture it has). Asked for when the building shows a level, so a level's picture is decoded
    // only once some building shows it, not for every level of every kind on the island.
    using LevelSpriteSource = std::function<const engine::Sprite*(std::int32_t level)>;
    void SetLevelSprites(LevelSpriteSource source) { _levelSprites = std::move(source); }
    // The two halves of the scaffold that stands around the building while an upgrade runs, behind
    // and in front of it (set by the building template; not owned; none: no scaffold), asked for
    // when an upgrade's scaffold goes up.
    using ScaffoldSource = std::function<std::pair<const engine::Sprite*, const engine::Sprite*>()>;
    void SetUpgradeScaffold(ScaffoldSource source) { _scaffold = std::move(source); }
    // Whether the upgrade's scaffold stands.
    bool UpgradeScaffoldShown() const { return _upgradeScaffold.IsAlive(); }

    // The sign on the building (set by the building template; not owned: a component below the
    // building's object; none: the building shows no sign).
    void SetUpgradeSign(UpgradeSign* sign);
    UpgradeSign* GetUpgradeSign() const;
    // A finished, shown building with no upgrade running that can still be upgraded or has reached
    // its last level.
    virtual bool CanShowUpgradeSign() const;
    // Shows or hides the sign and gives it the level: at level 0 only for a player of level
    // MinUpgradeSignLevel or more whose cash covers the upgrade.
    void UpdateUpgradeSign();
    // The tile's order, then the sign's: one above the building's picture.
    void UpdateSortingOrder() override;

    void BuildFromWarehouse(bool newBuilding, std::int32_t level) override;
    void OnBuildingPressed() override;

    StorageDictionary Serialize() override;
    void Deserialize(StorageDictionary storage) override;

protected:
    void OnDestroy() override;
    void OnConstructionFinished() override;
    void OnDemolishStarted() override;
    void OnDemolishCancelled() override;
    void OnHiddenChanged(bool hidden) override;

    // The building follows the upgrade's start and the instant upgrade (the command wrote them).
    void FollowChange(const TileChange& change) override;
    // The timed upgrade has started (its process is read and its routine runs): what the building
    // does beside showing it.
    virtual void OnUpgradeStarted() {}
    // The level rose: the scaffold and bar go, the sign follows; the subclasses derive their values.
    virtual void OnUpgradeCompleted(double completionTime);
    // The picture of the level.
    void UpdateLevelSprite();

private:
    void StartUpgradeRoutine();
    void StopUpgradeRoutine();
    engine::Routine UpgradeBehaviour();
    // The timer ended or was sped up: the next level, counted and saved.
    void PerformUpgrade(double completionTime);
    // The upgrade command with what the player agreed to (a crane hire, an offer).
    UpgradeBuilding UpgradeCommand(bool instant, const Currency& craneHire, std::optional<Currencies> payment);
    // Executes it; a refusal for a busy crane offers the hire, one for the price offers what is missing.
    void ExecuteUpgrade(bool instant, const Currency& craneHire, std::optional<Currencies> payment);
    void RemoveUpgradeProgressBar();
    void ShowUpgradeScaffold();
    void RemoveUpgradeScaffold();
    void OnToggleLevelIcon(bool active);
    void OnGameStateValueChanged(std::string_view key, const StateValue& oldValue, const StateValue& newValue);
    void SubscribeToGameState();
    void UnsubscribeFromGameState();
    template <class T>
    static T EntryFor(const std::vector<T>& list, std::int32_t level, T fallback);

    std::int32_t _currentLevel = 0;
    std::unique_ptr<UpspeedableProcess> _upgradeUpspeedableProcess;
    RoutineRunner::RoutineId _upgradeBehaviourRoutine;
    engine::Handle<ProgressOverlay> _upgradeProgressBar;
    LevelSpriteSource _levelSprites;
    ScaffoldSource _scaffold;
    engine::Handle<engine::GameObject> _upgradeScaffold;
    engine::Handle<UpgradeSign> _upgradeSign;
    bool _followsLevelIcons = false;
    static inline bool _levelIconsActive = false;
    // The state whose balance changes the sign follows (not owned; it outlives the island's buildings).
    GameState* _subscribedGameState = nullptr;
};

}  // namespace kor
