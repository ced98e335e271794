// Runs the tutorial sequence: a fixed table of tutorials, at most one active, started when its
// conditions hold and a trigger (or the end of the previous one) asks. Completion is stored per
// tutorial in the manager's sub-dictionary "TutorialManager"; the manager writes the moment a value
// changes and has no serialise step of its own.
//
// Announcements: a tutorial that ends while its own start is being announced (its view finished it
// while setting itself up) has its stop and finish announced after the start, so every listener hears
// started, then stopped and finished, in that order.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "buildings/balloons/IInitialTutorialState.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/StorageDictionary.h"
#include "quests/tutorial/Tutorial.h"
#include "quests/tutorial/TutorialTrigger.h"
#include "quests/tutorial/TutorialType.h"

namespace kor {

class BuildingWarehouseManager;
class CraneManager;
class CurrencyConversionManager;
class IFishingEventTutorialSource;
class ITreasureChestTutorialSource;
class GameState;
class GameStats;
class IslandsManager;
class PopupManager;
class WorldMap;

class TutorialManager final : public IInitialTutorialState {
public:
    static constexpr std::string_view ExpansionWarehouseTutorialsEnabledKey = "ExpansionWarehouseTutorialsEnabled";
    static constexpr TutorialType FinalInitialTutorial = TutorialType::BuildCommunity;
    // A game that has this many buildings when the A/B flag is first decided gets neither tutorial.
    static constexpr std::int32_t ExpansionWarehouseBuildingLimit = 5;

    using TutorialEventHandler = Callback<void(Tutorial& tutorial)>;

    // What the manager and its tutorials work with; none of it is owned. GameStats is required; a
    // collaborator whose subsystem is not built may be none (its trigger then never fires).
    struct Collaborators {
        GameState* gameState = nullptr;
        GameStats* gameStats = nullptr;
        WorldMap* worldMap = nullptr;
        PopupManager* popupManager = nullptr;
        IslandsManager* islandsManager = nullptr;
        CraneManager* craneManager = nullptr;
        BuildingWarehouseManager* warehouseManager = nullptr;
        ITreasureChestTutorialSource* treasureChests = nullptr;
        CurrencyConversionManager* currencyConversions = nullptr;
        IFishingEventTutorialSource* fishingEvent = nullptr;
    };

    // Builds the tutorial table in priority order; called once, inside the constructor, after the A/B
    // flag is decided. Each tutorial takes its sub-dictionary from StorageFor.
    using TableBuilder = std::function<std::vector<std::unique_ptr<Tutorial>>(TutorialManager& manager)>;
    // A uniform number in [0, 1] for the A/B draw.
    using Draw = std::function<float()>;

    TutorialManager(StorageDictionary storage, const Collaborators& collaborators, const TableBuilder& buildTable,
                    Draw draw = {});
    // The game's manager, with the game's tutorial table (TutorialTable) and the engine's random draw.
    // The chests and the fishing event are seen through the composition's adapters (not owned; none
    // while their feature is not built: their tutorials then never begin).
    TutorialManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats, WorldMap& worldMap,
                    PopupManager& popupManager, IslandsManager& islandsManager, CraneManager& craneManager,
                    BuildingWarehouseManager& warehouseManager, ITreasureChestTutorialSource* treasureChests,
                    CurrencyConversionManager& currencyConversions, IFishingEventTutorialSource* fishingEvent);
    ~TutorialManager() override;
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Drops every subscription (triggers, the active tutorial's, the statistics'); the game calls it
    // when it ends. A second call does nothing.
    void Release();

    // Records every tutorial type of the table as completed in a manager's storage (a game started
    // past all of its tutorials, for development runs).
    static void CompleteAll(const StorageDictionary& storage);

    const Collaborators& GetCollaborators() const { return _collaborators; }
    // The tutorial's own sub-dictionary, created empty when missing.
    StorageDictionary StorageFor(TutorialType type) const;
    bool ExpansionWarehouseTutorialsEnabled() const;

    bool InitialTutorialFinished() const { return IsTutorialFinished(FinalInitialTutorial); }
    bool IsInitialTutorialFinished() const override { return InitialTutorialFinished(); }
    bool AllTutorialsFinished() const;
    // IsCompleted of the first tutorial of that type in the table; false when there is none.
    bool IsTutorialFinished(TutorialType type) const;
    Tutorial* ActiveTutorial() const { return _activeTutorial; }
    const std::vector<std::unique_ptr<Tutorial>>& Tutorials() const { return _tutorials; }
    const std::vector<std::unique_ptr<TutorialTrigger>>& Triggers() const { return _triggers; }

    void TryStartTutorial();
    void TryStartTutorial(TutorialType tutorialType);
    void StopTutorial();
    void FinishTutorial(Tutorial& tutorial);
    void StepReached(Tutorial& tutorial, std::int32_t stepNumber);
    // The player confirmed the quit popup: acts only while the active tutorial can be quit.
    void QuitTutorial();

    Event<void(Tutorial& tutorial)> TutorialStartedEvent;
    Event<void(Tutorial& tutorial)> TutorialStoppedEvent;
    Event<void(Tutorial& tutorial)> TutorialFinishedEvent;

private:
    void DecideExpansionWarehouseFlag(const Draw& draw);
    void BuildTriggers();
    void ToggleTriggers(bool active);
    void TryStart(bool anyType, TutorialType type);
    void StartTutorial(Tutorial& tutorial);
    // Runs the announcement now, or after the start being announced has reached every listener.
    void Announce(std::function<void()> announcement);
    void OnSpeedupExecuted();

    StorageDictionary _storage;
    Collaborators _collaborators;
    std::vector<std::unique_ptr<Tutorial>> _tutorials;
    std::vector<std::unique_ptr<TutorialTrigger>> _triggers;
    Tutorial* _activeTutorial = nullptr;  // one of _tutorials, or none
    std::int32_t _announcingStart = 0;
    std::deque<std::function<void()>> _pendingAnnouncements;
    bool _released = false;
};

}  // namespace kor
