/*
 * Picks, starts, ends and announces tutorials, keeping one active at a time. Triggers and the end
 * of a tutorial lead to TryStart, which takes the first tutorial in the table that can begin;
 * StartTutorial then switches the triggers off until it ends. Endings come back through
 * StopTutorial, FinishTutorial or QuitTutorial, which clear the active pointer, switch the
 * triggers on again if anything is left, and hand their events to Announce. Announce holds these
 * back while a start is still being announced, so listeners hear them in order.
 */
#include "quests/tutorial/TutorialManager.h"

#include <algorithm>
#include <utility>

#include "analytics/Analytics.h"
#include "economy/statistics/GameStats.h"
#include "engine/platform/Random.h"
#include "quests/tutorial/BuildCountTutorialTrigger.h"
#include "quests/tutorial/BuildingBuiltTutorialTrigger.h"
#include "quests/tutorial/FishingEventTutorialTrigger.h"
#include "quests/tutorial/LevelUpTutorialTrigger.h"
#include "quests/tutorial/TreasureChestAvailableTutorialTrigger.h"
#include "quests/tutorial/TutorialTable.h"
#include "quests/tutorial/WarehouseBuildingAddedTutorialTrigger.h"
#include "quests/tutorial/WorldMapTutorialTrigger.h"

namespace kor {

TutorialManager::TutorialManager(StorageDictionary storage, const Collaborators& collaborators,
                                 const TableBuilder& buildTable, Draw draw)
    : _storage(std::move(storage)), _collaborators(collaborators) {
    // The order matters: the table builder reads the flag decided here, and the triggers are
    // switched by whether the finished table has anything incomplete.
    DecideExpansionWarehouseFlag(draw ? draw : Draw([] { return engine::Random::Value(); }));
    if (buildTable) _tutorials = buildTable(*this);
    BuildTriggers();
    // This comes before the first start attempt because StartTutorial switches the triggers off;
    // the other way round they would be on again beside an active tutorial.
    ToggleTriggers(!AllTutorialsFinished());
    TryStartTutorial();
    if (_collaborators.gameStats != nullptr) {
        _collaborators.gameStats->SpeedupExecutedEvent +=
            GameStats::SpeedupExecutedEventHandler::Bind(this, &TutorialManager::OnSpeedupExecuted);
    }
}

TutorialManager::TutorialManager(StorageDictionary storage, GameState& gameState, GameStats& gameStats,
                                 WorldMap& worldMap, PopupManager& popupManager, IslandsManager& islandsManager,
                                 CraneManager& craneManager, BuildingWarehouseManager& warehouseManager,
                                 ITreasureChestTutorialSource* treasureChests,
                                 CurrencyConversionManager& currencyConversions,
                                 IFishingEventTutorialSource* fishingEvent)
    : TutorialManager(std::move(storage),
                      Collaborators{.gameState = &gameState,
                                    .gameStats = &gameStats,
                                    .worldMap = &worldMap,
                                    .popupManager = &popupManager,
                                    .islandsManager = &islandsManager,
                                    .craneManager = &craneManager,
                                    .warehouseManager = &warehouseManager,
                                    .treasureChests = treasureChests,
                                    .currencyConversions = &currencyConversions,
                                    .fishingEvent = fishingEvent},
                      &TutorialTable::Build) {}

TutorialManager::~TutorialManager() { Release(); }

void TutorialManager::Release() {
    if (_released) return;
    // Set first, so that nothing set off by the steps below can start another tutorial: TryStart
    // returns once it is true. The active tutorial is released without being stopped or finished,
    // so no event is raised for it.
    _released = true;
    ToggleTriggers(false);
    if (_activeTutorial != nullptr) _activeTutorial->Release();
    _activeTutorial = nullptr;
    _pendingAnnouncements.clear();
    if (_collaborators.gameStats != nullptr) {
        _collaborators.gameStats->SpeedupExecutedEvent -=
            GameStats::SpeedupExecutedEventHandler::Bind(this, &TutorialManager::OnSpeedupExecuted);
    }
}

void TutorialManager::DecideExpansionWarehouseFlag(const Draw& draw) {
    // A stored flag is final, whatever its value, so a game keeps its group across restarts.
    if (_storage.Contains(ExpansionWarehouseTutorialsEnabledKey)) return;
    const std::int32_t buildings =
        _collaborators.gameStats != nullptr ? _collaborators.gameStats->NumberOfBuildings() : 0;
    Analytics::EligibleForExpansionWarehouseTutorial(buildings < ExpansionWarehouseBuildingLimit);
    if (buildings >= ExpansionWarehouseBuildingLimit) {
        _storage.Set(ExpansionWarehouseTutorialsEnabledKey, false);
        return;
    }
    // With 4 buildings, a draw of 0.7 stores true and reports group A, while exactly 0.5 stores
    // false and reports B. With 5 buildings the branch above stores false without drawing or
    // reporting a group.
    const bool enabled = draw() > 0.5f;
    _storage.Set(ExpansionWarehouseTutorialsEnabledKey, enabled);
    Analytics::ExpansionWarehouseTutorialGroupSet(enabled ? "A" : "B");
}

bool TutorialManager::ExpansionWarehouseTutorialsEnabled() const {
    return _storage.Get<bool>(ExpansionWarehouseTutorialsEnabledKey, false);
}

void TutorialManager::CompleteAll(const StorageDictionary& storage) {
    // The loop walks the enum's numeric range, so a type placed after BigWarehouse would not be
    // recorded until this bound is moved.
    for (int value = static_cast<int>(TutorialType::Start); value <= static_cast<int>(TutorialType::BigWarehouse);
         ++value) {
        const auto type = static_cast<TutorialType>(value);
        // The cranes tutorial has no place in the table and so no record.
        if (type == TutorialType::InsufficientCranes) continue;
        storage.GetStorageDict(TutorialStorageKey(type)).Set(Tutorial::IsCompletedKey, true);
    }
}

StorageDictionary TutorialManager::StorageFor(TutorialType type) const {
    return _storage.GetStorageDict(TutorialStorageKey(type));
}

void TutorialManager::BuildTriggers() {
    // A trigger is built even when its collaborator is null; the trigger itself has to cope with
    // that, as the treasure chest one does.
    _triggers.push_back(std::make_unique<WorldMapTutorialTrigger>(*this, _collaborators.worldMap));
    _triggers.push_back(std::make_unique<BuildCountTutorialTrigger>(*this, _collaborators.craneManager, 0));
    _triggers.push_back(
        std::make_unique<WarehouseBuildingAddedTutorialTrigger>(*this, _collaborators.warehouseManager));
    _triggers.push_back(std::make_unique<LevelUpTutorialTrigger>(*this, _collaborators.gameState));
    _triggers.push_back(std::make_unique<TreasureChestAvailableTutorialTrigger>(*this, _collaborators.treasureChests));
    _triggers.push_back(std::make_unique<FishingEventTutorialTrigger>(*this, _collaborators.fishingEvent));
    _triggers.push_back(std::make_unique<BuildingBuiltTutorialTrigger>(*this, _collaborators.gameStats));
}

void TutorialManager::ToggleTriggers(bool active) {
    for (const auto& trigger : _triggers) {
        if (active) {
            trigger->Enable();
        } else {
            trigger->Disable();
        }
    }
}

bool TutorialManager::AllTutorialsFinished() const {
    // An empty table counts as finished, so without a table the triggers stay off.
    return std::all_of(_tutorials.begin(), _tutorials.end(), [](const auto& t) { return t->IsCompleted(); });
}

bool TutorialManager::IsTutorialFinished(TutorialType type) const {
    for (const auto& tutorial : _tutorials) {
        if (tutorial->GetTutorialType() == type) return tutorial->IsCompleted();
    }
    // A type missing from the table reads as unfinished, so InitialTutorialFinished stays false in
    // a table without BuildCommunity.
    return false;
}

void TutorialManager::TryStartTutorial() { TryStart(true, TutorialType::None); }
void TutorialManager::TryStartTutorial(TutorialType tutorialType) { TryStart(false, tutorialType); }

void TutorialManager::TryStart(bool anyType, TutorialType type) {
    // A request made while a tutorial is active is dropped, not queued; the end of that tutorial
    // asks again or switches the triggers back on.
    if (_released || _activeTutorial != nullptr) return;
    for (const auto& tutorial : _tutorials) {
        if (!anyType && tutorial->GetTutorialType() != type) continue;
        if (tutorial->CanBegin()) {
            StartTutorial(*tutorial);
            return;
        }
    }
}

void TutorialManager::StartTutorial(Tutorial& tutorial) {
    // Set before Begin, because a tutorial that ends inside Begin clears this pointer through
    // StopTutorial. The comparison afterwards relies on that to see whether it is still the one
    // running.
    _activeTutorial = &tutorial;
    // Begin may end the tutorial at once (and start the next one): then nothing is announced for it.
    tutorial.Begin();
    if (_activeTutorial != &tutorial) return;
    ToggleTriggers(false);
    // A counter and not a flag, because starts can nest: a listener may end this tutorial, which
    // switches the triggers on, and one of them may start the next tutorial before this
    // announcement returns. Only the outermost start brings the count to 0 and empties the queue.
    ++_announcingStart;
    TutorialStartedEvent.Invoke(tutorial);
    Analytics::TutorialStarted(TutorialTypeName(tutorial.GetTutorialType()));
    --_announcingStart;
    while (_announcingStart == 0 && !_pendingAnnouncements.empty()) {
        // Taken off the queue before it runs, because an announcement can start a tutorial and so
        // enter this loop again. With stop and finish queued, the finish runs second and may start
        // the next tutorial, whose own start then finds the queue without it.
        auto announcement = std::move(_pendingAnnouncements.front());
        _pendingAnnouncements.pop_front();
        announcement();
    }
}

void TutorialManager::Announce(std::function<void()> announcement) {
    if (_announcingStart > 0) {
        _pendingAnnouncements.push_back(std::move(announcement));
    } else {
        announcement();
    }
}

void TutorialManager::StopTutorial() {
    Tutorial* stopped = _activeTutorial;
    // Cleared before the events go out, since a listener that asks for a new start would be turned
    // away while a tutorial is active. The local pointer keeps the tutorial for an announcement
    // that runs later.
    _activeTutorial = nullptr;
    ToggleTriggers(!AllTutorialsFinished());
    if (stopped != nullptr) Announce([this, stopped] { TutorialStoppedEvent.Invoke(*stopped); });
}

void TutorialManager::FinishTutorial(Tutorial& tutorial) {
    Analytics::TutorialFinished(TutorialTypeName(tutorial.GetTutorialType()));
    StopTutorial();
    // Queued after the stop from StopTutorial, so listeners hear stopped, then finished. The next
    // start is tried inside the announcement, so that it cannot overtake the finish of this
    // tutorial.
    Announce([this, finished = &tutorial] {
        TutorialFinishedEvent.Invoke(*finished);
        if (!AllTutorialsFinished()) TryStartTutorial();
    });
}

void TutorialManager::StepReached(Tutorial& tutorial, std::int32_t stepNumber) {
    Analytics::TutorialStepReached(TutorialTypeName(tutorial.GetTutorialType()), stepNumber);
}

void TutorialManager::QuitTutorial() {
    // The confirmation may be accepted after the tutorial it was opened for has given way to one that
    // cannot be quit: then it changes nothing.
    Tutorial* quitting = _activeTutorial;
    if (quitting == nullptr || !quitting->CanQuit()) return;
    Analytics::TutorialStopped(TutorialTypeName(quitting->GetTutorialType()));
    std::vector<Tutorial*> completed;
    // Quitting covers the whole table, not just the active tutorial. Those completed earlier are
    // skipped so they are not announced as finished again, and those that cannot be quit stay
    // incomplete and are left out of the list.
    for (const auto& tutorial : _tutorials) {
        if (tutorial->IsCompleted()) continue;
        tutorial->Quit();
        if (tutorial->IsCompleted()) completed.push_back(tutorial.get());
    }
    _activeTutorial = nullptr;
    ToggleTriggers(!AllTutorialsFinished());
    // One stop for the tutorial that was active, then a finish for each one completed here, in
    // table order. The start attempt comes last and can pick a tutorial that could not be quit.
    Announce([this, quitting, completed = std::move(completed)] {
        TutorialStoppedEvent.Invoke(*quitting);
        for (Tutorial* tutorial : completed) TutorialFinishedEvent.Invoke(*tutorial);
        TryStartTutorial();
    });
}

void TutorialManager::OnSpeedupExecuted() {
    // A speedup counts as inside the tutorial until BuildCommunity is completed, whether or not a
    // tutorial is active at that moment.
    if (!IsTutorialFinished(TutorialType::BuildCommunity)) Analytics::LogEvent("speedup_in_tutorial");
}

}  // namespace kor
