// Base of every building tile: a grid tile whose configuration is a building's, with its life state
// (preview, construction, the opening banner, normal life, demolition), its timed construction and
// demolition, the road it needs, the landmark boost it receives, the taps on it, and its
// construction site and progress bar.
//
// A building keeps its persistent state in the storage dictionary its tile record was given:
// Serialize writes into that same dictionary and returns it, so every state change that serialises
// is at once part of the save tree and the next save writes it. Nothing else copies building state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "city/commands/BuildingTarget.h"
#include "city/commands/CommandAnswer.h"
#include "city/commands/CommandServices.h"
#include "city/commands/TileChange.h"
#include "city/tiles/BuildingState.h"
#include "city/tiles/TileRecord.h"
#include "currency/Currencies.h"
#include "economy/properties/BuildingProperties.h"
#include "economy/state/UpspeedableProcess.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/events/EventHandlers.h"
#include "foundation/messaging/Callback.h"
#include "foundation/messaging/Event.h"
#include "foundation/routines/RoutineRunner.h"
#include "foundation/storage/StorageDictionary.h"
#include "islands/tiles/GridTile.h"
#include "presentation/audio/Clip.h"

namespace engine {
class GameObject;
class PointerEventData;
class Sprite;
}  // namespace engine

namespace kor {

class ConstructionYard;
class CraneManager;
class GridTileIconManager;
class CurrencyAnimationSource;
class OverlayManager;
class PlingManager;
class PopupManager;
class ProgressOverlay;
class SpeedupPopupRequest;

class Building : public GridTile,
                 public engine::IPointerClickHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
public:
    static constexpr std::string_view StateKey = TileRecord::StateKey;
    static constexpr std::string_view HasRoadKey = TileRecord::HasRoadKey;
    static constexpr std::string_view BoostedPercentageKey = TileRecord::BoostedPercentageKey;
    static constexpr std::string_view ConstructionProcessKey = TileRecord::ConstructionProcessKey;
    static constexpr std::string_view DemolishProcessKey = TileRecord::DemolishProcessKey;
    static constexpr float LongPressDelay = 0.35f;

    using TimedBuildingEventHandler = Callback<void(double gameTime)>;

    // Builds the construction site of a building as a child of the building's object (the building
    // template gives it; none: the building shows no site).
    using ConstructionYardTemplate = std::function<ConstructionYard&(engine::GameObject& parent)>;

    ~Building() override;

    // The tile's initialisation (which reads the saved state back), then the loaded state is entered:
    // a construction or demolition in progress resumes on the game clock.
    void Initialize(StorageDictionary storage, IsometricGrid* isometricGrid, const GridTileContext& context,
                    const GridTileProperties* properties, std::optional<GridIndex> index) override;

    bool IsBuilding() const override { return true; }

    // The tile's properties as building properties; none when the tile has no building configuration.
    const kor::BuildingProperties* BuildingProperties() const {
        return dynamic_cast<const kor::BuildingProperties*>(Properties());
    }

    BuildingState State() const { return _state; }

    // True for a building that needs no road, else the result of the last road check.
    bool HasRoad() const;
    // Stores the result of a road check; serialises when it changes.
    virtual void SetHasRoad(bool hasRoad);

    // The boost percentages landmarks give this building, summed (unclamped), and clamped to 0..100
    // as every boosted value uses it.
    std::int32_t TotalBoostedPercentage() const { return _totalBoostedPercentage; }
    std::int32_t ClampedBoostPercentage() const;
    // Adds to the total; a change outside construction and demolition of a living tile reaches
    // OnBoostedPercentageChanged (a building under way picks the total up when it finishes).
    void AddBoostPercentage(std::int32_t amount);

    // The dictionary the building writes its state into.
    const StorageDictionary& Storage() const { return TileStorage(); }

    // ---- Construction
    // Starts the construction (the building was placed). A construction without duration completes
    // at once: the opening banner waits for a tap, and no crane is held.
    void StartConstructing();
    // The banner's tap: the building opens (Normal), gives its reward and is saved.
    void FinishConstruction();
    // Finishes the construction for free (the build confirmation's instant build).
    void SpeedupConstruction();
    // Restarts the construction with a new duration from now (tutorials); the site starts over.
    void OverrideConstructionDuration(double duration);
    // The construction's time left, or the configured duration when none runs.
    double ConstructionTimeLeft() const;
    // The configured construction duration in seconds.
    double ConstructionDuration() const;
    const UpspeedableProcess* ConstructionProcess() const { return _constructionUpspeedableProcess.get(); }
    ConstructionYard* GetConstructionYard() const { return _constructionYard.Get(); }
    ProgressOverlay* ConstructionProgressOverlay() const { return _constructionProgressOverlay.Get(); }
    bool IsConstructionRoutineRunning() const;

    // A building placed from the warehouse: a new one constructs as usual; a stored one opens at once,
    // without reward, sound or built count.
    virtual void BuildFromWarehouse(bool newBuilding, std::int32_t level);

    // ---- Demolition
    // The demolition's query allows it: the configuration lets the building be demolished, and it
    // lives its normal life with nothing under way that a demolition would lose (a conversion).
    virtual bool CanDemolish() const;
    virtual bool CanMoveToWarehouse() const;
    // Starts the demolition timer through the demolition command (paid for by nothing, saved at
    // once); refused (logged) when the building cannot be demolished.
    void StartDemolishing();
    // Removes the building at once, without timer; refused (logged, false) when it cannot be
    // demolished, unless it moves to the warehouse.
    bool DemolishImmediately(bool moveToWarehouse);
    // A command stored the building (its record is gone from the island): it comes down at once, as
    // a building put into the warehouse does, giving back what it held.
    void OnRecordRemoved() override;
    // Stops the demolition timer through its command (saved at once); the building returns to normal
    // life on the routine's next step.
    void CancelDemolishment();
    const UpspeedableProcess* DemolishProcess() const { return _demolishUpspeedableProcess.get(); }

    // ---- Roads
    // Whether a road touches a side of the footprint (corners excluded); false for a building that
    // does not check for roads.
    bool CheckForRoad() const;
    void OnAdjacentRoadsChanged(Road* road) override;
    // The missing-road icon (a tap on it is a tap on the building) while the building has no road,
    // except while it is being built.
    void UpdateMissingRoadIcon();

    // ---- Icons
    // The icons over the building (a component of its object, set by its template), or none.
    GridTileIconManager* IconManager() const;
    // The opening banner, whose tap opens the finished building, shown or taken away.
    void ToggleFinishConstructionIcon(bool show);

    // ---- Taps
    // The tap on the building, by state: a speed-up offer while constructing or demolishing, the
    // opening while the banner waits; nothing at this level otherwise.
    virtual void OnBuildingPressed();
    virtual void OnBuildingLongPressed() {}
    void OnPointerDown();
    void OnPointerUp() { CancelLongPress(); }
    void OnDrag() { CancelLongPress(); }
    // The island's tile picking hands the building the taps on its own pick only (so a tap costs
    // the same however many buildings stand on the island): a click that was no drag presses a
    // created building, a press starts its long press and the release ends it.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // The speed-up offer a tap opened last (kept by the popup manager), for the play scripts.
    const std::shared_ptr<SpeedupPopupRequest>& LastSpeedupRequest() const { return _lastSpeedupRequest; }

    // Set by the building template: builds its construction site (may be empty).
    void SetConstructionYardTemplate(ConstructionYardTemplate yardTemplate) { _yardTemplate = std::move(yardTemplate); }

    // Writes the tile's keys, then "State", "HasRoad" (the last road check), "BoostedPercentage" and the
    // running processes
    // (a key whose process is gone is removed), and returns the dictionary.
    StorageDictionary Serialize() override;
    // Reads them back: the state only when present (else it stays as it is), the road flag and the
    // boost with their current values as defaults; a process only in its state.
    void Deserialize(StorageDictionary storage) override;

    // Raised when the construction is finished and when a demolition completes (also when the
    // building is removed at once); argument: the game time in seconds.
    Event<void(double gameTime)> ConstructionFinishedEvent;
    Event<void(double gameTime)> DestroyedEvent;

    // The plings over the building (not owned: a component of its object, set by its template;
    // none: the building shows no plings). Initialize binds it to the context's overlay layer.
    void SetPlingManager(PlingManager* plingManager);
    PlingManager* GetPlingManager() const;
    // The start point of the currencies the building earns (not owned: a component of its object,
    // set by its template); Initialize makes the building its earn source, so what the building
    // earns flies from it. None: the icons start from the animator's own place.
    void SetCurrencyAnimationSource(CurrencyAnimationSource* source);

protected:
    void OnDestroy() override;
    void OnStatusChanged(GridTileStatus oldStatus) override;
    void OnHiddenChanged(bool hidden) override;

    virtual void OnConstructionStarted() {}
    virtual void OnConstructionCompleted();
    virtual void OnConstructionFinished();
    virtual void OnDemolishStarted() {}
    virtual void OnDemolishCompleted();
    virtual void OnDemolishCancelled();
    virtual void OnBoostedPercentageChanged() {}

    void FireConstructionFinishedEvent(double gameTime);
    void FireDestroyedEvent(double gameTime);

    // Each writes the state and serialises only when it changes, then starts what the state runs.
    void SetConstructingState();
    void SetWaitingForConstructionFinishState();
    void SetNormalState();
    void SetDemolishingState();

    void ShowConstructionYard();
    void RemoveConstructionYard();
    void ShowConstructionProgressBar(const UpspeedableProcess& process);
    void RemoveConstructionProgressBar();
    // A progress bar over the building for a process (the upgrade's too), or none without overlays.
    ProgressOverlay* CreateProgressOverlay(const UpspeedableProcess& process);
    // Opens the speed-up offer for a process of this building, stored under `processKey` in its state.
    void RequestSpeedupPopup(UpspeedableProcess& process, std::string_view processKey, std::string_view subtitleKey,
                             std::string_view cancelKey,
                             Callback<void()> cancelAction, const engine::Sprite* cancelIcon,
                             const engine::Sprite* smallIcon, std::string analyticsName);

    // The game's collaborators (not owned; null in a bare test or a visited island).
    RoutineRunner* GameRoutineRunner() const { return Context().routineRunner; }
    CraneManager* Cranes() const { return Context().craneManager; }
    GameState* GetGameState() const { return Context().gameState; }
    const Timing* GetTiming() const { return Context().timing; }
    double GameTimeNow() const;
    // The processes need the clocks, the multipliers and the game state.
    bool CanRunProcesses() const;
    std::unique_ptr<UpspeedableProcess> NewProcess(double duration, CurrenciesSpentReason reason) const;
    std::unique_ptr<UpspeedableProcess> ReadProcess(std::string_view key) const;

    // The plings of what the building earned, on the game clock, with the sound when any shows;
    // without a pling manager or the clocks only the sound plays.
    void ShowCurrencyPlings(const Currencies& currencies, std::optional<Clip> sound = std::nullopt);

    // Asks the publisher layer to save and upload the game (coalesced there), through the tile
    // context's upload (the publisher layer builds on the buildings); nothing without one.
    void RequestSaveUpload() const;

    // ---- Commands
    // The building as the city's commands see it: its configuration, identifier and saved state,
    // followed by this component (FollowChange).
    BuildingTarget CommandTarget();
    // The same without a follower, for a query alone.
    BuildingTarget QueryTarget() const;
    // The game's collaborators the commands need, from the tile context.
    virtual CommandServices GameServices() const;
    // A command changed the building's saved state and has paid: the component takes its own fields
    // from that state, shows the change and derives what it keeps itself. Building follows the
    // demolition's start and stop.
    virtual void FollowChange(const TileChange& change);
    // The plings of what a change earned; experience comes with its sound.
    void ShowEarnedPlings(const TileChange& change);
    // Offers in the more-cash-or-gold popup what a refused command's price lacks; the popup pays
    // nothing. The offer the player chooses reaches `chosen`, maybe much later and only while the
    // building is there; the command is then executed again from its query with it.
    void OfferMissing(const CommandAnswer& refusal, std::int32_t maxGoldPrice,
                      std::function<void(const Currencies& offer)> chosen);
    // A speed-up offer shown for a process must not read it once the building lets it go.
    void ForgetSpeedupRequestFor(const UpspeedableProcess* process);

private:
    engine::Routine ConstructionRoutine();
    engine::Routine DemolishBehaviour();
    engine::Routine LongPressRoutine();
    void StopConstructionRoutine();
    void StopDemolishRoutine();
    void CancelLongPress();


    BuildingState _state = BuildingState::Preview;
    bool _hasRoad = false;
    engine::Handle<ProgressOverlay> _constructionProgressOverlay;
    engine::Handle<ConstructionYard> _constructionYard;
    RoutineRunner::RoutineId _constructionRoutine;
    std::unique_ptr<UpspeedableProcess> _constructionUpspeedableProcess;
    bool _giveXpOnConstruction = true;
    RoutineRunner::RoutineId _demolishBehaviourRoutine;
    std::unique_ptr<UpspeedableProcess> _demolishUpspeedableProcess;
    std::int32_t _totalBoostedPercentage = 0;
    ConstructionYardTemplate _yardTemplate;
    engine::Coroutine _longPress;
    engine::Handle<PlingManager> _plingManager;
    engine::Handle<CurrencyAnimationSource> _currencyAnimationSource;
    std::shared_ptr<SpeedupPopupRequest> _lastSpeedupRequest;
};

}  // namespace kor
